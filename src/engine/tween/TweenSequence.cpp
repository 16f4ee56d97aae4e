/*
 * Builds a timeline of tweens and callbacks and plays it as a single tween. The TweenSequence
 * methods place parts and grow the duration; the runner then renders the sequence like any other
 * tween, and Apply turns its progress into a sweep that renders the parts at their local times. A
 * placed tween is marked nested, so the runner leaves it alone and the sequence alone moves, kills
 * and completes it.
 */
#include "engine/tween/TweenSequence.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/StackTrace.h"
#include "engine/tween/TweenPool.h"
#include "engine/tween/TweenState.h"

namespace engine {

namespace {

constexpr double kTimeEpsilon = 1e-5;

// One thing on the timeline: a tween or a callback, placed at `start` seconds.
struct Part {
    double start = 0.0;
    std::shared_ptr<detail::TweenState> tween;
    // Set exactly when tween is null; the sweeps test it first and otherwise use tween unchecked.
    std::function<void()> callback;
    bool done = false; // in the current loop: the callback ran, or the tween was shown ending
};

// The timeline is swept from where it was last shown to where it is now: going forwards, parts
// that the sweep reaches are shown in the order they were added and callbacks fire; going
// backwards (the odd loops of a yoyo) tweens are shown in reverse order and callbacks stay quiet.
class SequenceState final : public detail::TweenState {
public:
    std::vector<Part> parts;
    double appendAt = 0.0;     // where Append puts the next part
    double lastTweenAt = 0.0;  // where the last appended tween started, for Join

    void Grow(double end) { duration = static_cast<float>(std::max(static_cast<double>(duration), end)); }

    // One matching part is enough, so killing the tweens of an object ends the whole sequence,
    // including its parts on other objects.
    bool Targets(const Object& object) const override
    {
        if (TweenState::Targets(object))
            return true;
        return std::any_of(parts.begin(), parts.end(), [&](const Part& part) { return part.tween != nullptr && part.tween->Targets(object); });
    }

    void MarkKilled() override
    {
        TweenState::MarkKilled();
        for (Part& part : parts)
            if (part.tween != nullptr)
                part.tween->MarkKilled();
    }

    // Parts stay alive until here even after they were shown ending, because a further loop has to
    // render them again. Their completion actions already ran during the sweep, so only the flag
    // is set.
    void MarkCompleted() override
    {
        TweenState::MarkCompleted();
        for (Part& part : parts)
            if (part.tween != nullptr && part.tween->Alive())
                part.tween->completed = true;
    }

protected:
    bool Begin() override
    {
        position_ = 0.0;
        return true;
    }

    bool Apply(float progress) override { return SweepTo(static_cast<double>(progress) * duration); }

    // The done flags are cleared for either kind of loop, or callbacks and completion actions
    // would run in the first loop only.
    bool WrapLoop(bool restart) override
    {
        for (Part& part : parts)
            part.done = false;
        if (!restart)
            return true;
        // Every part goes back to its start before the timeline runs again.
        return SweepTo(0.0);
    }

private:
    bool SweepTo(double time)
    {
        // Standing still counts as forwards, so the first sweep, from 0 to 0, already fires a
        // callback placed at 0.
        const bool forwards = time >= position_;
        const double from = position_;
        position_ = time;
        if (forwards) {
            for (std::size_t i = 0; i < parts.size(); ++i)
                if (!ShowForwards(parts[i], time))
                    return false;
            return true;
        }
        // Reverse order lets the earlier of two tweens on the same value write last. With A at 0
        // to 1 s and B at 1 to 2 s, going back from 2 to 0.5 shows B at its start, then A at 0.5,
        // and A's value stands.
        for (std::size_t i = parts.size(); i-- > 0;)
            if (!ShowBackwards(parts[i], from, time))
                return false;
        return true;
    }

    bool ShowForwards(Part& part, double time)
    {
        if (part.done || time < part.start)
            return true;
        if (part.callback) {
            part.done = true;
            RunGuarded(part.callback);
            return true;
        }
        // A part killed on its own is passed over; its stretch of the timeline stays and the rest
        // plays on.
        if (!part.tween->Alive())
            return true;
        const double span = part.tween->Span();
        double local = time - part.start;
        // Snaps to the exact end, also when a long frame jumped past it. The allowance matters
        // because duration is a float: the last sweep can stop a hair short of start plus span,
        // and the part's completion actions would then not run.
        if (local >= span - kTimeEpsilon)
            local = span;
        if (!part.tween->Render(local))
            return false;
        if (local >= span) {
            part.done = true;
            part.tween->RunCompletionActions();
        }
        return true;
    }

    bool ShowBackwards(Part& part, double from, double time)
    {
        if (part.callback || !part.tween->Alive() || !part.tween->begun || part.start > from)
            return true;
        // Clamped because the sweep may end before the part starts: time 0.5 with start 1.0 gives
        // -0.5, shown as 0.
        const double local = std::clamp(time - part.start, 0.0, part.tween->Span());
        return part.tween->Render(local);
    }

    void RunGuarded(const std::function<void()>& callback) const
    {
        // An exception that got as far as TweenRunner::Step would kill the whole sequence; caught
        // here, it costs only this callback.
        try {
            callback();
        } catch (...) {
            LogCurrentException(targetName.empty() ? std::string("a tween sequence callback") : "a tween sequence callback on '" + targetName + "'");
        }
    }

    double position_ = 0.0;
};

// The cast is unchecked and relies on the state coming from MakeState. The caller's shared pointer
// must outlive the result.
SequenceState* StateOf(const std::shared_ptr<detail::TweenState>& state) { return static_cast<SequenceState*>(state.get()); }

} // namespace

std::shared_ptr<detail::TweenState> TweenSequence::MakeState() { return detail::MakePooledState<SequenceState>(); }

void TweenSequence::Place(float atSeconds, Tween tween, bool movesEnd)
{
    const auto sequence = Lock();
    if (sequence == nullptr)
        return;
    const std::shared_ptr<detail::TweenState> part = tween.state_.lock();
    // An endless tween has no end to place the next part after. A refused tween is left unchanged
    // and does not join the timeline.
    if (part == nullptr || !part->Alive() || part->begun || part->nested || part == sequence || part->Endless()) {
        Log::Error("A tween sequence on '{}' refused a tween: it has ended, is already running, is in a sequence or loops for ever",
                   sequence->targetName);
        return;
    }
    part->nested = true;
    SequenceState& state = *StateOf(sequence);
    const double start = std::max(0.0, static_cast<double>(atSeconds));
    state.parts.push_back(Part{start, part, {}, false});
    // Insert sets this too, so a Join after an Insert starts together with the inserted tween.
    state.lastTweenAt = start;
    // The span is read once, here: lengthening the part later does not move the parts placed after
    // it.
    state.Grow(start + part->Span());
    if (movesEnd)
        state.appendAt = start + part->Span();
}

TweenSequence& TweenSequence::Append(Tween tween)
{
    if (const auto sequence = Lock())
        Place(static_cast<float>(StateOf(sequence)->appendAt), std::move(tween), true);
    return *this;
}

TweenSequence& TweenSequence::Join(Tween tween)
{
    if (const auto sequence = Lock()) {
        SequenceState& state = *StateOf(sequence);
        const double end = state.appendAt;
        Place(static_cast<float>(state.lastTweenAt), std::move(tween), false);
        // The next Append waits for the longest part so far: Append of 0.5 s, then Join of 0.8 s,
        // puts it at 0.8. The end of an earlier Insert counts as well.
        state.appendAt = std::max(end, static_cast<double>(state.duration));
    }
    return *this;
}

TweenSequence& TweenSequence::Insert(float atSeconds, Tween tween)
{
    Place(atSeconds, std::move(tween), false);
    return *this;
}

TweenSequence& TweenSequence::AppendInterval(float seconds)
{
    if (const auto sequence = Lock()) {
        SequenceState& state = *StateOf(sequence);
        state.appendAt += std::max(0.0f, seconds);
        // Growing the duration makes a trailing interval count: 1 s of tween and 0.5 s of interval
        // last 1.5 s.
        state.Grow(state.appendAt);
    }
    return *this;
}

TweenSequence& TweenSequence::AppendCallback(std::function<void()> callback)
{
    if (const auto sequence = Lock())
        InsertCallback(static_cast<float>(StateOf(sequence)->appendAt), std::move(callback));
    return *this;
}

TweenSequence& TweenSequence::InsertCallback(float atSeconds, std::function<void()> callback)
{
    const auto sequence = Lock();
    // An empty callback must not become a part, since the sweep would take it for a tween and find
    // none.
    if (sequence == nullptr || !callback)
        return *this;
    SequenceState& state = *StateOf(sequence);
    const double at = std::max(0.0, static_cast<double>(atSeconds));
    state.parts.push_back(Part{at, nullptr, std::move(callback), false});
    // A callback beyond the last tween extends the sequence, so that the sweep reaches it. The
    // append position stays where it was.
    state.Grow(at);
    return *this;
}

} // namespace engine
