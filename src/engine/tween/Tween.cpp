/*
 * Implements the handle as a weak reference to a state owned elsewhere. Setters and activity
 * queries go through Lock, which turns both an ended tween and a freed one into null, so a stale
 * handle changes nothing.
 */
#include "engine/tween/Tween.h"

#include "engine/tween/TweenState.h"

namespace engine {

std::shared_ptr<detail::TweenState> Tween::Lock() const
{
    std::shared_ptr<detail::TweenState> state = state_.lock();
    return state != nullptr && state->Alive() ? state : nullptr;
}

Tween& Tween::SetDelay(float seconds)
{
    if (auto state = Lock())
        state->delay = seconds > 0.0f ? seconds : 0.0f;
    return *this;
}

Tween& Tween::SetEase(Ease ease)
{
    if (auto state = Lock())
        state->ease = ease;
    return *this;
}

Tween& Tween::SetLoops(int loops, LoopType type)
{
    if (auto state = Lock()) {
        // Negative counts become -1 and 0 becomes 1: -3 loops for ever, 0 plays once.
        state->loops = loops < 0 ? -1 : (loops == 0 ? 1 : loops);
        state->loopType = type;
    }
    return *this;
}

Tween& Tween::SetUpdate(bool unscaledTime)
{
    if (auto state = Lock())
        state->unscaledTime = unscaledTime;
    return *this;
}

Tween& Tween::OnComplete(std::function<void()> action)
{
    if (auto state = Lock(); state != nullptr && action)
        state->onComplete.push_back(std::move(action));
    return *this;
}

void Tween::Kill()
{
    if (auto state = Lock())
        state->MarkKilled();
}

bool Tween::IsActive() const { return Lock() != nullptr; }

bool Tween::IsPlaying() const
{
    const auto state = Lock();
    return state != nullptr && state->begun;
}

float Tween::duration() const
{
    // Bypasses Lock, so an ended tween still reports its length while something holds its state.
    const auto state = state_.lock();
    return state != nullptr ? state->duration : 0.0f;
}

bool Tween::operator==(const Tween& other) const
{
    // Compares ownership rather than pointers, so copies stay equal after the state is freed. Two
    // empty handles are equal too.
    return !state_.owner_before(other.state_) && !other.state_.owner_before(state_);
}

namespace Wait {

Until ForTween(Tween tween)
{
    return Until([tween] { return !tween.IsActive(); });
}

} // namespace Wait

} // namespace engine
