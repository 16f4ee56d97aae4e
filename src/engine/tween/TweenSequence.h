#pragma once

#include <functional>

#include "engine/tween/Tween.h"

namespace engine {

// A tween made of other tweens, intervals and callbacks laid out on one timeline. Tweens put in
// a sequence are driven by it: each begins (and captures its start value) when the timeline
// reaches it, and stays active as long as the sequence does. Killing the sequence kills them;
// Tweens::Kill(target) kills a whole sequence when any of its tweens acts on the target.
//
//     Tweens::NewSequence().Append(Tweens::LocalMove(hand, aside, 0.3f))
//                          .AppendInterval(0.5f)
//                          .Append(Tweens::LocalMove(hand, home, 0.3f));
//
// Build the whole sequence in the call that creates it; a tween already running (or already in
// a sequence) cannot be added and is left alone with an error.
class TweenSequence : public Tween {
public:
    TweenSequence() = default;

    // After everything added so far.
    TweenSequence& Append(Tween tween);
    TweenSequence& AppendInterval(float seconds);
    TweenSequence& AppendCallback(std::function<void()> callback);
    // Beside the last appended tween: starts when it starts.
    TweenSequence& Join(Tween tween);
    // At a time from the sequence's start; the sequence lasts at least that long.
    TweenSequence& Insert(float atSeconds, Tween tween);
    TweenSequence& InsertCallback(float atSeconds, std::function<void()> callback);

private:
    friend class Tweens;
    explicit TweenSequence(const std::shared_ptr<detail::TweenState>& state) : Tween(state) {}
    [[nodiscard]] static std::shared_ptr<detail::TweenState> MakeState();
    void Place(float atSeconds, Tween tween, bool movesEnd);
};

} // namespace engine
