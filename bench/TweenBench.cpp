#include <benchmark/benchmark.h>

#include <vector>

#include "engine/Engine.h"
#include "engine/math/Math.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/Tweens.h"

namespace {

using engine::Engine;
using engine::GameObject;
using engine::Tweens;

// A frame of an otherwise empty scene with `count` objects each moved, turned and scaled by an
// endless tween: the cost of the tween phase per frame.
void TweenFrame(benchmark::State& state)
{
    Engine::Reset();
    const auto count = static_cast<int>(state.range(0));
    for (int i = 0; i < count; ++i) {
        GameObject& object = GameObject::Create("Coin");
        engine::Transform& transform = object.transform();
        Tweens::Move(transform, {static_cast<float>(i), 5.0f, 0.0f}, 1.0f).SetLoops(-1, engine::LoopType::Yoyo);
        Tweens::Rotate(transform, engine::Euler({0.0f, 180.0f, 0.0f}), 0.5f).SetLoops(-1);
        Tweens::Scale(transform, engine::Vector3(2.0f), 0.25f).SetLoops(-1, engine::LoopType::Yoyo).SetEase(engine::Ease::OutBack);
    }
    for (auto _ : state)
        Engine::RunFrames(1);
    state.SetItemsProcessed(state.iterations() * count * 3);
    Engine::Reset();
}
BENCHMARK(TweenFrame)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond);

// Making a tween with a completion action and letting it run out, as shots and coins do.
void TweenMakeAndFinish(benchmark::State& state)
{
    Engine::Reset();
    GameObject& object = GameObject::Create("Shot");
    int completed = 0;
    for (auto _ : state) {
        Tweens::Scale(object.transform(), engine::Vector3(2.0f), 0.0f).OnComplete([&completed] { ++completed; });
        Engine::RunFrames(1);
    }
    benchmark::DoNotOptimize(completed);
    Engine::Reset();
}
BENCHMARK(TweenMakeAndFinish)->Unit(benchmark::kMicrosecond);

} // namespace
