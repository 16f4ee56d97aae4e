#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tween.h"

namespace engine::detail {

// The running state behind a Tween handle: its settings, where it is in time, and how it turns
// a progress into a value. Owned by the tween runner or by the sequence it was put in; handles
// hold it weakly, so a finished tween simply stops answering.
class TweenState {
public:
    virtual ~TweenState() = default;

    // Settings, read from the tween's first frame on.
    float duration = 0.0f;
    float delay = 0.0f;
    Ease ease = Ease::Linear;
    int loops = 1; // -1: for ever
    LoopType loopType = LoopType::Restart;
    bool unscaledTime = false;
    std::vector<std::function<void()>> onComplete;

    // What it acts on, for Kill(target) and for stopping when the target is destroyed.
    Ref<Object> target;
    bool hasTarget = false;
    std::string targetName;
    const char* kind = "tween";

    // Run state
    double elapsed = 0.0; // since creation, delay included, in the tween's own time base
    std::int64_t createdFrame = 0;
    bool begun = false;
    bool killed = false;
    bool completed = false;
    bool nested = false; // driven by a sequence, not by the runner

    [[nodiscard]] bool Alive() const { return !killed && !completed; }
    [[nodiscard]] bool TargetAlive() const { return !hasTarget || target.Get() != nullptr; }
    // Delay plus every loop; infinite for endless loops.
    [[nodiscard]] double Span() const;
    [[nodiscard]] bool Endless() const { return loops < 0; }

    // Shows the tween as it is `time` seconds after its creation: captures the start value when
    // the delay has just passed, then applies the eased progress of the current loop. False when
    // the target is gone, which ends the tween.
    [[nodiscard]] bool Render(double time);

    // Whether killing `object` kills this tween: its own target, a component of a game object
    // that is killed, or (for sequences) anything one of its parts acts on.
    [[nodiscard]] virtual bool Targets(const Object& object) const;
    virtual void MarkKilled() { killed = true; }
    virtual void MarkCompleted() { completed = true; }
    void RunCompletionActions();

protected:
    // Captures the start value; false when the target is gone.
    [[nodiscard]] virtual bool Begin() = 0;
    // Applies an eased progress, usually in [0,1] but beyond it for overshooting eases.
    [[nodiscard]] virtual bool Apply(float progress) = 0;
    // Called between two loops, after the previous loop has been shown at its end.
    virtual bool WrapLoop(bool /*restart*/) { return true; }

private:
    [[nodiscard]] bool ApplyLoop(int loop, double loopProgress);
    int lastLoop_ = -1;
};

// The name of a game object, or of the object a component is on.
[[nodiscard]] std::string ObjectName(const Object& object);

} // namespace engine::detail
