/*
 * Turns a time on a tween's own clock into an eased progress and passes it to the concrete kind
 * through Begin, WrapLoop and Apply. Render drives the rest; begun and lastLoop_ carry over
 * between its calls, so the start value is captured once and a step to a later loop is noticed.
 */
#include "engine/tween/TweenState.h"

#include <cmath>
#include <limits>

#include "engine/core/StackTrace.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"

namespace engine::detail {

double TweenState::Span() const
{
    if (Endless())
        return std::numeric_limits<double>::infinity();
    return static_cast<double>(delay) + static_cast<double>(duration) * loops;
}

bool TweenState::Render(double time)
{
    if (time < delay)
        return TargetAlive();
    if (!begun) {
        if (!TargetAlive() || !Begin())
            return false;
        begun = true;
    }
    const double local = time - delay;
    int loop = 0;
    double loopProgress = 1.0;
    if (duration > 0.0f) {
        const double loopsDone = local / duration;
        loop = static_cast<int>(std::floor(loopsDone));
        loopProgress = loopsDone - loop;
        // Past the end, the last loop is held at its end instead of opening another. With delay 1,
        // duration 2 and 3 loops, time 4 gives loopsDone 1.5, so loop 1 at 0.5; time 7 gives 3.0,
        // which becomes loop 2 at 1.0.
        if (!Endless() && loop >= loops) {
            loop = loops - 1;
            loopProgress = 1.0;
        }
    } else if (!Endless()) {
        // With no duration to divide by, the tween lands at once on the end of its last loop; for
        // Yoyo with 2 loops that is loop 1 played backwards, so progress 0.
        loop = loops - 1;
    }
    if (lastLoop_ >= 0 && loop > lastLoop_) {
        // However many loops one frame skips, the last one is shown ending before the new one.
        if (!ApplyLoop(lastLoop_, 1.0) || !WrapLoop(loopType == LoopType::Restart))
            return false;
    }
    lastLoop_ = loop;
    return ApplyLoop(loop, loopProgress);
}

bool TweenState::ApplyLoop(int loop, double loopProgress)
{
    const bool backwards = loopType == LoopType::Yoyo && loop % 2 == 1;
    const float progress = static_cast<float>(backwards ? 1.0 - loopProgress : loopProgress);
    return Apply(ApplyEase(ease, progress));
}

bool TweenState::Targets(const Object& object) const
{
    if (!hasTarget)
        return false;
    Object* own = target.Get();
    if (own == nullptr)
        return false;
    if (own == &object)
        return true;
    const auto* component = dynamic_cast<const Component*>(own);
    return component != nullptr && &component->gameObject() == &object;
}

void TweenState::RunCompletionActions()
{
    // Actions added by an action itself run too, after the ones already there.
    for (std::size_t i = 0; i < onComplete.size(); ++i) {
        // A copy, because an action that adds another may make the vector reallocate under the one
        // being run.
        const std::function<void()> action = onComplete[i];
        try {
            action();
        } catch (...) {
            LogCurrentException(targetName.empty() ? std::string("a tween completion") : "a tween completion on '" + targetName + "'");
        }
    }
}

std::string ObjectName(const Object& object)
{
    if (const auto* gameObject = dynamic_cast<const GameObject*>(&object))
        return gameObject->name();
    if (const auto* component = dynamic_cast<const Component*>(&object))
        return component->name();
    return "?";
}

} // namespace engine::detail
