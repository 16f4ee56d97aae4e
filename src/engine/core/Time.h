#pragma once

#include <cstdint>

namespace engine {

// Frame time as the game sees it. Game time is scaled by the time scale and stands still at 0;
// real time is unscaled wall time since the engine started (in headless runs it advances exactly
// 1/60 s per frame, so every run is deterministic).
class Time {
public:
    static constexpr float kFixedDeltaTime = 0.02f;
    static constexpr float kMaximumDeltaTime = 1.0f / 3.0f;

    [[nodiscard]] static double time() { return inFixedStep_ ? fixedTime_ : time_; }
    // The game-time length of this frame; inside a physics step it is the step length.
    [[nodiscard]] static float deltaTime() { return inFixedStep_ ? kFixedDeltaTime : deltaTime_; }
    [[nodiscard]] static float fixedDeltaTime() { return kFixedDeltaTime; }
    [[nodiscard]] static double fixedTime() { return fixedTime_; }
    [[nodiscard]] static float timeScale() { return timeScale_; }
    static void SetTimeScale(float scale);
    [[nodiscard]] static double unscaledTime() { return unscaledTime_; }
    [[nodiscard]] static float unscaledDeltaTime() { return unscaledDeltaTime_; }
    [[nodiscard]] static double realtimeSinceStartup() { return unscaledTime_; }
    [[nodiscard]] static std::int64_t frameCount() { return frameCount_; }
    [[nodiscard]] static int targetFrameRate() { return targetFrameRate_; }
    static void SetTargetFrameRate(int rate) { targetFrameRate_ = rate; }
    [[nodiscard]] static bool inFixedTimeStep() { return inFixedStep_; }

private:
    friend class Engine;
    friend class TimeControl;
    static inline double time_ = 0;
    static inline float deltaTime_ = 0;
    static inline double fixedTime_ = 0;
    static inline float timeScale_ = 1;
    static inline double unscaledTime_ = 0;
    static inline float unscaledDeltaTime_ = 0;
    static inline std::int64_t frameCount_ = 0;
    static inline int targetFrameRate_ = -1;
    static inline bool inFixedStep_ = false;
};

} // namespace engine
