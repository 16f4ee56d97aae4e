/*
 * Drives the game one frame at a time, in a fixed order of engine systems, behaviour callbacks and
 * registered phase handlers, and puts the engine back to its starting state between runs. Frame
 * moves the clocks in Time before anything else, because the physics loop and the later systems
 * work from them. Handlers sit in one list shared by the phases and run in the order they were
 * added. Systems and handlers are called inside catch blocks, so an exception there is logged and
 * the rest of the frame still runs.
 */
#include "engine/Engine.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "engine/animation/Animator.h"
#include "engine/audio/AudioMixer.h"
#include "engine/core/StackTrace.h"
#include "engine/core/Time.h"
#include "engine/data/Content.h"
#include "engine/input/Input.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/net/WebRequest.h"
#include "engine/physics/Physics.h"
#include "engine/physics/internal/PhysicsWorld.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/TrailRenderer.h"
#include "engine/scene/Lifecycle.h"
#include "engine/scene/SceneManager.h"
#include "engine/sequence/SequenceScheduler.h"
#include "engine/tween/TweenRunner.h"
#include "engine/ui/BackKey.h"
#include "engine/ui/EventSystem.h"

namespace engine {

namespace {

struct PhaseEntry {
    int id;
    FramePhase phase;
    std::shared_ptr<const Engine::PhaseHandler> handler; // shared: a running handler outlives a list change
};

std::vector<PhaseEntry>& Handlers()
{
    static std::vector<PhaseEntry> handlers;
    return handlers;
}

int nextHandlerId = 1;

// A step is due when the physics clock can advance a whole step without passing game time.
constexpr double kStepEpsilon = 1e-9;

// A system that throws is logged and the frame goes on, as for phase handlers.
template <typename System>
void RunSystem(System system)
{
    try {
        system();
    } catch (...) {
        LogCurrentException("an engine system");
    }
}

} // namespace

int Engine::AddPhaseHandler(FramePhase phase, PhaseHandler handler)
{
    Handlers().push_back({nextHandlerId, phase, std::make_shared<const PhaseHandler>(std::move(handler))});
    return nextHandlerId++;
}

void Engine::RemovePhaseHandler(int id)
{
    std::erase_if(Handlers(), [id](const PhaseEntry& entry) { return entry.id == id; });
}

void Engine::RunPhase(FramePhase phase)
{
    // By index: a handler may add or remove handlers while its phase runs.
    auto& handlers = Handlers();
    for (std::size_t i = 0; i < handlers.size(); ++i) {
        if (handlers[i].phase != phase)
            continue;
        const std::shared_ptr<const PhaseHandler> handler = handlers[i].handler;
        try {
            (*handler)();
        } catch (...) {
            LogCurrentException("an engine system");
        }
    }
}

void Engine::AdvanceTime(double realDeltaSeconds)
{
    // A negative delta counts as 0, so neither game time nor unscaled time is pushed backwards by
    // it.
    const double real = std::max(0.0, realDeltaSeconds);
    ++Time::frameCount_;
    Time::unscaledDeltaTime_ = static_cast<float>(real);
    Time::unscaledTime_ += real;
    // The cap applies before the scale and to game time alone. At a scale of 0.5 a real delta of
    // 0.02 s, if under the cap, adds 0.01 s to game time and 0.02 s to unscaled time. For a given
    // scale the cap also bounds how many physics steps one long frame can ask for.
    Time::deltaTime_ = static_cast<float>(std::min(real, static_cast<double>(Time::kMaximumDeltaTime))) * Time::timeScale_;
    Time::time_ += Time::deltaTime_;
}

bool Engine::PhysicsStepDue() { return Time::fixedTime_ + Time::kFixedDeltaTime <= Time::time_ + kStepEpsilon; }

void Engine::Frame(double realDeltaSeconds)
{
    SequenceScheduler& sequences = SequenceScheduler::Instance();
    AdvanceTime(realDeltaSeconds);

    RunSystem(&Input::Sample);
    RunSystem(&WebRequest::DeliverFinished);
    RunSystem(&EventSystem::Process); // replays the reports Input has just applied
    RunPhase(FramePhase::BeginFrame);
    Lifecycle::RunStartPhase();

    // Time left over waits for a later frame: were the step 0.02 s, game time 0.05 would run the
    // steps ending at 0.02 and 0.04 and keep 0.01.
    while (PhysicsStepDue()) {
        Time::fixedTime_ += Time::kFixedDeltaTime;
        Time::inFixedStep_ = true;
        Lifecycle::RunFixedUpdate();
        RunSystem(&Physics::StepWorld);
        RunPhase(FramePhase::PhysicsStep);
        sequences.ResumeAfterPhysicsStep();
        Time::inFixedStep_ = false;
    }

    Lifecycle::RunUpdate();
    sequences.ResumeFrameWaits();
    RunSystem([] { NavMeshAgent::MoveAll(Time::deltaTime()); });
    RunSystem(&detail::TweenRunner::UpdateAll);
    RunSystem(&Animator::EvaluateAll);
    Lifecycle::RunLateUpdate();

    RunSystem(&ParticleSystem::SimulateAll);
    RunSystem(&TrailRenderer::UpdateAll);
    RunPhase(FramePhase::Render);
    RunSystem(&AudioMixer::MixFrame);

    // Sequences resume before the queue is flushed, so objects they queue for destruction go in
    // this same frame.
    sequences.ResumeEndOfFrame();
    Lifecycle::FlushDestroyQueue();
    SceneManager::ProcessLoads();
}

void Engine::RunFrames(int count)
{
    for (int i = 0; i < count; ++i)
        Frame(kHeadlessFrameSeconds);
}

void Engine::Quit() { Lifecycle::SendApplicationQuit(); }

void Engine::Reset()
{
    SceneManager::UnloadAll();
    Lifecycle::FlushDestroyQueue();
    SequenceScheduler::Instance().Clear();
    Lifecycle::Reset();
    detail::PhysicsWorld::StartAfreshIfEmpty();
    Content::ClearCache();
    // Both clocks go back together: a fixedTime_ left at 10 with time_ at 0 would hold back
    // physics for ten seconds of game time.
    Time::time_ = 0;
    Time::deltaTime_ = 0;
    Time::fixedTime_ = 0;
    Time::timeScale_ = 1;
    Time::unscaledTime_ = 0;
    Time::unscaledDeltaTime_ = 0;
    Time::frameCount_ = 0;
    Time::inFixedStep_ = false;
    RunSystem(&Input::Reset);
    RunSystem(&EventSystem::Reset);
    RunSystem(&BackKey::Reset);
    RunSystem(&detail::TweenRunner::ResetAll);
}

} // namespace engine
