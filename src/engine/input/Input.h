#pragma once

#include <vector>

#include <glm/glm.hpp>

namespace engine {

class Camera;

// One report of the pointer: held or not, and where, in screen pixels from the bottom-left.
struct PointerChange {
    bool down;
    glm::vec2 position;
};

// The primary touch, as the game reads it once per frame. The window (the mouse stands in for
// the finger), the autoplay bot and tests all drive it through SetPointer; the reports made
// since the last frame are applied together at the start of the next frame, so a press and a
// release between two frames still show as a touch that began and ended in that frame.
class Input {
public:
    // Reports the pointer; a report that only moves it is a drag while held, a hover otherwise.
    static void SetPointer(bool down, glm::vec2 pixel);
    // Reports a turn of the mouse wheel in notches, positive away from the user (the window's
    // stand-in for a pinch that spreads the fingers).
    static void AddWheel(float notches);
    // Forgets the touch and every pending report (a fresh run or test).
    static void Reset();

    // The primary touch in this frame.
    [[nodiscard]] static bool touchBegan() { return began_; }
    // Held at some moment of this frame: true on the frame it began, false on the frame it ended
    // unless it also began in it.
    [[nodiscard]] static bool touchDown() { return down_; }
    [[nodiscard]] static bool touchEnded() { return ended_; }
    // Where the pointer was last reported.
    [[nodiscard]] static glm::vec2 touchPosition() { return position_; }
    // Movement since the last frame while held; zero on the frame the touch began.
    [[nodiscard]] static glm::vec2 touchDelta() { return delta_; }
    // 1 while the touch is down, else 0 ("the screen is touched").
    [[nodiscard]] static int touchCount() { return down_ ? 1 : 0; }
    [[nodiscard]] static bool anyTouch() { return down_; }
    // The wheel notches turned since the last frame; zero in frames without a turn.
    [[nodiscard]] static float wheelDelta() { return wheel_; }
    // The touch in viewport fractions of `camera` (0..1 from the bottom-left).
    [[nodiscard]] static glm::vec2 touchViewportPosition(const Camera& camera);

    // The reports applied at this frame's sample, in the order they were made (the UI event
    // system replays them so that no press or release is lost).
    [[nodiscard]] static const std::vector<PointerChange>& frameChanges() { return changes_; }

    // Applies the pending reports; the engine calls it at the start of every frame, before the
    // UI event system replays them.
    static void Sample();

private:
    static inline std::vector<PointerChange> pending_;
    static inline std::vector<PointerChange> changes_;
    static inline bool held_ = false;
    static inline bool began_ = false;
    static inline bool down_ = false;
    static inline bool ended_ = false;
    static inline glm::vec2 position_{0.0f};
    static inline glm::vec2 delta_{0.0f};
    static inline float pendingWheel_ = 0.0f;
    static inline float wheel_ = 0.0f;
};

} // namespace engine
