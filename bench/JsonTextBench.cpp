#include <benchmark/benchmark.h>

#include <string>

#include "engine/data/JsonText.h"

namespace {

// A scene's worth of sibling objects: parsing grows with the text, not with its square.
void BM_ParseJsonWideArrayOfObjects(benchmark::State& state)
{
    std::string text = "[";
    for (int i = 0; i < state.range(0); ++i)
        text += i == 0 ? R"({"name": "A"})" : R"(, {"name": "A"})";
    text += "]";
    for (auto _ : state)
        benchmark::DoNotOptimize(engine::ParseJson(text, "wide.json"));
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_ParseJsonWideArrayOfObjects)->RangeMultiplier(4)->Range(1 << 10, 1 << 16)->Complexity();

} // namespace
