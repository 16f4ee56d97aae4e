#pragma once

#include <functional>

namespace engine {

// Moments of the frame where engine systems hook in, in frame order.
enum class FramePhase {
    BeginFrame,  // platform callbacks delivered, input sampled
    PhysicsStep, // once per physics step, after the per-step callbacks: simulate and report contacts
    Tweens,      // after per-frame callbacks and frame waits
    Animation,   // before late callbacks
    Render,      // after late callbacks
    Reset,       // not a frame moment: run by Engine::Reset once every object is gone
};

// The frame loop. One call of Frame runs, in order: begin-frame systems; Start of behaviours
// enabled since the last frame; as many physics steps as scaled time asks for (per-step
// callbacks, simulation and contact reports, sequences waiting for a step); per-frame callbacks;
// sequences waiting for frames, time or conditions; tweens; animation; late callbacks;
// rendering; end-of-frame sequences; deferred destruction and a pending scene load.
class Engine {
public:
    static constexpr double kHeadlessFrameSeconds = 1.0 / 60.0;

    static void Frame(double realDeltaSeconds);
    // Frames of exactly 1/60 s of real time, as headless runs and tests use.
    static void RunFrames(int count);

    using PhaseHandler = std::function<void()>;
    static int AddPhaseHandler(FramePhase phase, PhaseHandler handler);
    static void RemovePhaseHandler(int id);

    // Tells every running behaviour that the application is quitting.
    static void Quit();
    // Destroys every scene and sequence and resets time and dispatch: a clean engine for the
    // next run or test. Phase handlers stay; systems that keep state of their own (tweens)
    // drop it in their Reset handler.
    static void Reset();

private:
    static void AdvanceTime(double realDeltaSeconds);
    static void RunPhysicsSteps();
    static void RunPhase(FramePhase phase);
};

} // namespace engine
