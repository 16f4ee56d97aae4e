#pragma once

#include <functional>

namespace engine {

// Moments of the frame where code above the engine (the platform's callback queues, the window)
// hooks in. Inside its moment a handler runs after the engine's own systems of that moment, with
// one exception: the audio mix of the Render moment comes last, after the window has drawn.
enum class FramePhase {
    BeginFrame,  // after input is sampled, finished web requests delivered and UI events routed
    PhysicsStep, // once per physics step, after the fixed updates and the world's step and contact reports
    Render,      // after late callbacks, particles and trails; before the audio mix
};

// The frame loop; Frame reads as the list of what runs and in which order. In short: begin-frame
// systems; Start of behaviours enabled since the last frame; as many physics steps as scaled time
// asks for (fixed updates, simulation and contact reports, sequences waiting for a step);
// per-frame callbacks; sequences waiting for frames, time or conditions; navigation agents and
// tweens; animation; late callbacks; particles, trails, drawing and audio; end-of-frame
// sequences; deferred destruction and a pending scene load.
class Engine {
public:
    static constexpr double kHeadlessFrameSeconds = 1.0 / 60.0;

    static void Frame(double realDeltaSeconds);
    // Frames of exactly 1/60 s of real time, as headless runs and tests use.
    static void RunFrames(int count);

    // Handlers run in the order they were added; one may add or remove handlers while it runs.
    using PhaseHandler = std::function<void()>;
    static int AddPhaseHandler(FramePhase phase, PhaseHandler handler);
    static void RemovePhaseHandler(int id);

    // Tells every running behaviour that the application is quitting.
    static void Quit();
    // Destroys every scene and sequence, resets time and dispatch, and lets the systems that keep
    // state of their own (input, UI events, tweens) drop it: a clean engine for the next run or
    // test. Phase handlers stay.
    static void Reset();

private:
    static void AdvanceTime(double realDeltaSeconds);
    [[nodiscard]] static bool PhysicsStepDue();
    static void RunPhase(FramePhase phase);
};

} // namespace engine
