/*
 * Times the engine's small hot paths: raising an event, running a frame of a thousand updating
 * behaviours or a hundred waiting sequences, following a handle and finding a component by
 * interface. Each benchmark resets the engine, builds its scene, runs the timed loop and resets
 * again, so that it starts from its own scene. Where allocations are of interest, an Allocations
 * object spans just the timed loop and adds the count per iteration to the results.
 */
#include <benchmark/benchmark.h>

#include "AllocationCounter.h"
#include "engine/Engine.h"
#include "engine/core/Event.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Objects.h"
#include "engine/sequence/SequenceScheduler.h"

namespace {

using namespace engine;

class Counter : public Behaviour {
public:
    int value = 0;
    void OnValue(int v) { value += v; }
    void Update() override { ++value; }
};

struct IHealth {
    virtual ~IHealth() = default;
    virtual int Health() const = 0;
};
class Armour : public Behaviour, public IHealth {
public:
    int Health() const override { return 3; }
};

// Reports allocations per iteration next to the time.
class Allocations {
public:
    explicit Allocations(benchmark::State& state) : state_(state), start_(bench::AllocationCount()) {}
    // Must run after the loop, when the iteration count is final, and before Engine::Reset, whose
    // work does not belong in the figure. The inner blocks around the loops see to both.
    ~Allocations()
    {
        state_.counters["allocs/iter"] = benchmark::Counter(static_cast<double>(bench::AllocationCount() - start_) / static_cast<double>(state_.iterations()));
    }

private:
    benchmark::State& state_;
    std::size_t start_;
};

void EventRaise(benchmark::State& state)
{
    Engine::Reset();
    Event<int> event;
    std::vector<Counter*> counters;
    for (int i = 0; i < state.range(0); ++i) {
        Counter& counter = GameObject::Create("Listener").AddComponent<Counter>();
        event.Add(&counter, &Counter::OnValue);
    }
    {
        Allocations allocations(state);
        for (auto _ : state)
            event.Raise(1);
    }
    Engine::Reset();
}
BENCHMARK(EventRaise)->Arg(1)->Arg(30);

void EmptyFrameWith1000Behaviours(benchmark::State& state)
{
    Engine::Reset();
    for (int i = 0; i < 1000; ++i)
        GameObject::Create("Busy").AddComponent<Counter>();
    // Plays the first frames of the new behaviours before the timed loop, so their start-up is not
    // measured.
    Engine::RunFrames(2);
    {
        Allocations allocations(state);
        for (auto _ : state)
            Engine::Frame(Engine::kHeadlessFrameSeconds);
    }
    Engine::Reset();
}
BENCHMARK(EmptyFrameWith1000Behaviours)->Unit(benchmark::kMicrosecond);

// Never finishes by itself: each resume adds one to the counter and waits for the next frame, so
// all hundred stay alive throughout the loop.
Sequence EveryFrame(Counter& counter)
{
    while (true) {
        ++counter.value;
        co_await Wait::NextFrame();
    }
}

void SequenceResume(benchmark::State& state)
{
    Engine::Reset();
    Counter& host = GameObject::Create("Host").AddComponent<Counter>();
    Engine::RunFrames(1);
    for (int i = 0; i < 100; ++i)
        host.StartSequence(EveryFrame(host));
    {
        Allocations allocations(state);
        // A whole frame of a scene that holds nothing but these sequences.
        for (auto _ : state)
            Engine::Frame(Engine::kHeadlessFrameSeconds);
    }
    state.SetItemsProcessed(state.iterations() * 100);
    state.counters["resumes"] = benchmark::Counter(static_cast<double>(host.value) / static_cast<double>(state.iterations()));
    Engine::Reset();
}
BENCHMARK(SequenceResume);

void RefDeref(benchmark::State& state)
{
    Engine::Reset();
    Ref<Counter> handle(&GameObject::Create("Target").AddComponent<Counter>());
    for (auto _ : state)
        benchmark::DoNotOptimize(handle.Get());
    Engine::Reset();
}
BENCHMARK(RefDeref);

void GetComponentByInterface(benchmark::State& state)
{
    Engine::Reset();
    GameObject& object = GameObject::Create("Enemy");
    // The two Counters do not implement IHealth, so the object also holds components that the
    // lookup must not return.
    object.AddComponent<Counter>();
    object.AddComponent<Counter>();
    object.AddComponent<Armour>();
    for (auto _ : state)
        benchmark::DoNotOptimize(object.GetComponent<IHealth>());
    Engine::Reset();
}
BENCHMARK(GetComponentByInterface);

} // namespace
