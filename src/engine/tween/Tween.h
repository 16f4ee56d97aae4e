#pragma once

#include <functional>
#include <memory>

#include "engine/sequence/Sequence.h"
#include "engine/tween/Ease.h"

namespace engine {

namespace detail {
class TweenState;
class TweenRunner;
} // namespace detail

enum class LoopType { Restart, Yoyo };

// A handle to a running tween, made by Tweens. Copies name the same tween. Once the tween has
// completed or been killed the handle answers "not active" and its setters do nothing, so a
// handle may be kept and tested long after its tween is gone.
//
//     Tweens::LocalMove(gun, lowered, 0.2f).OnComplete([this] { RaiseNextGun(); });
//
// Settings apply from the tween's first frame: set them in the call that creates it.
class Tween {
public:
    Tween() = default; // empty: never active

    // Seconds before the tween begins; its start value is captured when the delay is over.
    Tween& SetDelay(float seconds);
    Tween& SetEase(Ease ease);
    // Plays `loops` times (-1: for ever, never completes); Yoyo plays every other loop backwards.
    Tween& SetLoops(int loops, LoopType type = LoopType::Restart);
    // Real time instead of game time: runs on while the game is paused.
    Tween& SetUpdate(bool unscaledTime);
    // Adds an action to run when the tween completes, after the actions added before it. Killed
    // tweens never complete.
    Tween& OnComplete(std::function<void()> action);

    // Stops the tween where it is: no completion, values stay as they are.
    void Kill();
    // Neither completed nor killed (a tween waiting out its delay is active).
    [[nodiscard]] bool IsActive() const;
    // Active and begun: past its delay and shown at least once (a tween is first shown in the
    // first tween phase after it was made, or when its sequence reaches it).
    [[nodiscard]] bool IsPlaying() const;
    [[nodiscard]] float duration() const;

    explicit operator bool() const { return IsActive(); }
    [[nodiscard]] bool operator==(const Tween& other) const;

private:
    friend class Tweens;
    friend class TweenSequence;
    friend class detail::TweenRunner;
    explicit Tween(const std::shared_ptr<detail::TweenState>& state) : state_(state) {}
    [[nodiscard]] std::shared_ptr<detail::TweenState> Lock() const;

    std::weak_ptr<detail::TweenState> state_;
};

namespace Wait {
// Until the tween has completed or been killed; an empty handle counts as done. Like every
// condition it is tested once per frame, before the tweens move, so a sequence waiting for a
// tween resumes on the frame after the one it ended in.
[[nodiscard]] Until ForTween(Tween tween);
} // namespace Wait

} // namespace engine
