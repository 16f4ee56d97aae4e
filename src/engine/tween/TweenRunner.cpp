#include "engine/tween/TweenRunner.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/StackTrace.h"
#include "engine/core/Time.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"

namespace engine::detail {

namespace {

// Frame lengths add up in floating point; a tween of exactly N seconds must not miss the frame
// it is due in because the sum came out a hair short (the same allowance as timed waits).
constexpr double kTimeEpsilon = 1e-5;

} // namespace

TweenRunner& TweenRunner::Instance()
{
    static TweenRunner runner;
    return runner;
}

void TweenRunner::UpdateAll()
{
    if (inUse_)
        Instance().Update();
}

void TweenRunner::ResetAll()
{
    if (inUse_)
        Instance().Clear();
}

Tween TweenRunner::Adopt(std::shared_ptr<TweenState> state, const Object* target, const char* kind)
{
    inUse_ = true;
    state->ease = defaultEase;
    state->kind = kind;
    state->createdFrame = Time::frameCount();
    if (target != nullptr) {
        state->hasTarget = true;
        state->target = Ref<Object>(const_cast<Object*>(target));
        state->targetName = ObjectName(*target);
    }
    tweens_.push_back(state);
    return Tween(state);
}

void TweenRunner::Update()
{
    ++walking_;
    // Tweens made meanwhile (by completion actions) are appended and wait for the next frame.
    const std::size_t count = tweens_.size();
    for (std::size_t i = 0; i < count; ++i) {
        TweenState* tween = tweens_[i].get();
        if (!tween->Alive() || tween->nested)
            continue;
        // A tween counts time from the frame after the one it was made in, as timed waits do.
        if (tween->createdFrame != Time::frameCount())
            tween->elapsed += tween->unscaledTime ? Time::unscaledDeltaTime() : Time::deltaTime();
        Step(*tween);
    }
    --walking_;
    if (walking_ == 0)
        std::erase_if(tweens_, [](const std::shared_ptr<TweenState>& tween) { return !tween->Alive() || tween->nested; });
}

void TweenRunner::Step(TweenState& tween)
{
    const bool finished = !tween.Endless() && tween.elapsed >= tween.Span() - kTimeEpsilon;
    bool targetAlive = false;
    try {
        targetAlive = tween.Render(finished ? tween.Span() : tween.elapsed);
    } catch (...) {
        LogCurrentException(fmt::format("a {} tween on '{}'", tween.kind, tween.targetName));
        tween.MarkKilled();
        return;
    }
    if (!targetAlive) {
        Log::Warning("A {} tween on '{}' stopped: the object was destroyed", tween.kind, tween.targetName);
        tween.MarkKilled();
        return;
    }
    if (finished && tween.Alive()) {
        tween.MarkCompleted();
        tween.RunCompletionActions();
    }
}

int TweenRunner::Kill(const Object& target)
{
    int killed = 0;
    for (const auto& tween : tweens_)
        if (tween->Alive() && !tween->nested && tween->Targets(target)) {
            tween->MarkKilled();
            ++killed;
        }
    return killed;
}

void TweenRunner::KillAll()
{
    for (const auto& tween : tweens_)
        if (tween->Alive() && !tween->nested)
            tween->MarkKilled();
}

int TweenRunner::ActiveCount() const
{
    return static_cast<int>(std::count_if(tweens_.begin(), tweens_.end(), [](const std::shared_ptr<TweenState>& tween) {
        return tween->Alive() && !tween->nested;
    }));
}

void TweenRunner::Clear()
{
    KillAll();
    if (walking_ == 0)
        tweens_.clear();
    defaultEase = Ease::Linear;
}

} // namespace engine::detail
