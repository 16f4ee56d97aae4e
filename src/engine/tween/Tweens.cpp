/*
 * Builds the concrete tween states and hands them to the TweenRunner, which gives back the handle.
 * The single-value factories go through Make, which refuses a target that is being destroyed,
 * takes a state from the pool and sets its duration; getter and setter tweens pass through
 * MakeValue first. Once running, a state records its start value in Begin and writes a value for
 * each eased progress in Apply. Killing, counting and the default ease are forwarded to the
 * runner.
 */
#include "engine/tween/Tweens.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/tween/TweenPool.h"
#include "engine/tween/TweenRunner.h"

namespace engine {

namespace {

using detail::TweenRunner;
using detail::TweenState;

// --- The kinds of tween -------------------------------------------------------------------------

// A tween of one transform: it stops by itself once the transform is gone.
class TransformTween : public TweenState {
public:
    explicit TransformTween(Transform& transform) : transform_(&transform) {}

protected:
    virtual void BeginOn(Transform& transform) = 0;
    virtual void ApplyTo(Transform& transform, float progress) = 0;

private:
    // Begin and Apply are final so that the transform is looked up afresh on each call and the
    // hooks below only ever get a live one. The false returned for a missing transform travels up
    // through Render.
    bool Begin() final
    {
        Transform* transform = transform_.Get();
        if (transform != nullptr)
            BeginOn(*transform);
        return transform != nullptr;
    }
    bool Apply(float progress) final
    {
        Transform* transform = transform_.Get();
        if (transform != nullptr)
            ApplyTo(*transform, progress);
        return transform != nullptr;
    }

    Ref<Transform> transform_;
};

enum class Space { World, Local };

class MoveTween final : public TransformTween {
public:
    MoveTween(Transform& transform, Vector3 end, Space space) : TransformTween(transform), end_(end), space_(space) {}

protected:
    void BeginOn(Transform& transform) override
    {
        // The start is read in the same space that ApplyTo writes in; mixing the two would make
        // the object jump on its first frame under a moved or scaled parent.
        start_ = space_ == Space::World ? transform.position() : transform.localPosition();
    }
    void ApplyTo(Transform& transform, float progress) override
    {
        const Vector3 position = LerpUnclamped(start_, end_, progress);
        if (space_ == Space::World)
            transform.SetPosition(position);
        else
            transform.SetLocalPosition(position);
    }

private:
    Vector3 start_{0.0f};
    Vector3 end_;
    Space space_;
};

class JumpTween final : public TransformTween {
public:
    // At least one hop: with zero jumps, hop would stay 0 and the height would have no effect.
    JumpTween(Transform& transform, Vector3 end, float height, int jumps)
        : TransformTween(transform), end_(end), height_(height), jumps_(std::max(1, jumps)) {}

protected:
    void BeginOn(Transform& transform) override
    {
        start_ = transform.position();
    }
    void ApplyTo(Transform& transform, float progress) override
    {
        Vector3 position = LerpUnclamped(start_, end_, progress);
        // Each hop is a parabola over its share of the way, zero at both of its ends.
        const float hops = Clamp01(progress) * static_cast<float>(jumps_);
        // The fraction is the place within the current hop, and 4h(1-h) peaks at 1 in its middle.
        // With 2 jumps and height 3, progress 0.25 gives hops 0.5 and the full 3 of lift; progress
        // 0.5 gives hops 1.0, so hop 0 and a touch of the line. Progress is clamped for the hops
        // alone, so an overshooting ease slides past the end without starting another hop.
        const float hop = hops - std::floor(hops);
        position.y += height_ * 4.0f * hop * (1.0f - hop);
        transform.SetPosition(position);
    }

private:
    Vector3 start_{0.0f};
    Vector3 end_;
    float height_;
    int jumps_;
};

class RotateTween final : public TransformTween {
public:
    // The end is normalized here because the dot product and slerp below expect unit quaternions.
    RotateTween(Transform& transform, Quaternion end, Space space) : TransformTween(transform), end_(glm::normalize(end)), space_(space) {}

protected:
    void BeginOn(Transform& transform) override
    {
        start_ = space_ == Space::World ? transform.rotation() : transform.localRotation();
    }
    void ApplyTo(Transform& transform, float progress) override
    {
        // The shorter way round, and beyond the end for overshooting eases.
        const Quaternion end = glm::dot(start_, end_) < 0.0f ? -end_ : end_;
        // A quaternion and its negation are the same rotation, so flipping the end changes only
        // the path taken. At exactly 1 the stored end is used as it is, which leaves no slerp
        // rounding in the final pose.
        const Quaternion rotation = progress == 1.0f ? end_ : glm::normalize(glm::slerp(start_, end, progress));
        if (space_ == Space::World)
            transform.SetRotation(rotation);
        else
            transform.SetLocalRotation(rotation);
    }

private:
    Quaternion start_{1.0f, 0.0f, 0.0f, 0.0f};
    Quaternion end_;
    Space space_;
};

class ScaleTween final : public TransformTween {
public:
    ScaleTween(Transform& transform, Vector3 end) : TransformTween(transform), end_(end) {}

protected:
    void BeginOn(Transform& transform) override
    {
        start_ = transform.localScale();
    }
    void ApplyTo(Transform& transform, float progress) override
    {
        transform.SetLocalScale(LerpUnclamped(start_, end_, progress));
    }

private:
    Vector3 start_{1.0f};
    Vector3 end_;
};

// Adds a fading sine wave to the starting scale. The factor 1 - t reaches exactly 0 at the end, so
// the object returns to the scale it had in BeginOn whatever the number of swings.
class PunchScaleTween final : public TransformTween {
public:
    PunchScaleTween(Transform& transform, Vector3 strength, float duration, int vibrato, float elasticity)
        : TransformTween(transform), strength_(strength), elasticity_(Clamp01(elasticity))
    {
        // Each swing is half a sine wave, and a whole number of them lets the wave itself finish
        // at zero. Vibrato 10 over 0.3 seconds gives 3 swings; over 0.1 seconds it gives 1, raised
        // to 2 so that there is one to each side.
        swings_ = std::max(2.0f, std::round(static_cast<float>(std::max(0, vibrato)) * duration));
    }

protected:
    void BeginOn(Transform& transform) override
    {
        start_ = transform.localScale();
    }
    void ApplyTo(Transform& transform, float progress) override
    {
        const float t = Clamp01(progress);
        // With 2 swings and elasticity 0.5, t 0.25 gives 1 * 0.75 = 0.75 of the strength, and t
        // 0.75 gives -1 * 0.25, halved to -0.125. Elasticity 0 flattens the negative swings
        // entirely.
        float swing = std::sin(kPi * swings_ * t) * (1.0f - t);
        if (swing < 0.0f)
            swing *= elasticity_;
        transform.SetLocalScale(start_ + strength_ * swing);
    }

private:
    Vector3 start_{1.0f};
    Vector3 strength_;
    float swings_ = 2.0f;
    float elasticity_;
};

// These overloads let ValueTween pick the blend by type. They have to stand before the template,
// since argument-dependent lookup finds nothing for a plain float.
float Interpolate(float a, float b, float t) { return engine::LerpUnclamped(a, b, t); }
Vector3 Interpolate(Vector3 a, Vector3 b, float t) { return engine::LerpUnclamped(a, b, t); }
Color Interpolate(const Color& a, const Color& b, float t)
{
    // The blend is not clamped, so an overshooting ease can leave the range of both colours: from
    // 0.2 to 1.0 at t 1.1 gives 1.08, and the setter receives that value.
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

template <typename T>
class ValueTween final : public TweenState {
public:
    ValueTween(std::function<T()> getter, std::function<void(T)> setter, T end)
        : getter_(std::move(getter)), setter_(std::move(setter)), end_(end) {}

protected:
    bool Begin() override
    {
        // The getter is called once per tween, here; Render checks the target right before, so a
        // getter that reads from the target finds it alive.
        start_ = getter_();
        return true;
    }
    bool Apply(float progress) override
    {
        // Checked before the setter runs, because the setter may reach into the target. When no
        // target is set this passes, and whatever the callbacks capture must then outlive the
        // tween by the caller's care.
        if (!TargetAlive())
            return false;
        setter_(Interpolate(start_, end_, progress));
        return true;
    }

private:
    std::function<T()> getter_;
    std::function<void(T)> setter_;
    T start_{};
    T end_;
};

// --- Making them --------------------------------------------------------------------------------

bool IsBeingDestroyed(const Object& object)
{
    if (object.IsPendingDestroy())
        return true;
    // A component also counts as going when its game object is, even if it is not marked itself.
    const auto* component = dynamic_cast<const Component*>(&object);
    return component != nullptr && component->gameObject().IsPendingDestroy();
}

template <typename State, typename... Args>
Tween Make(const Object* target, const char* kind, float duration, Args&&... args)
{
    // The refusal comes before any state is made, and the caller gets an empty handle rather than
    // an exception.
    if (target != nullptr && IsBeingDestroyed(*target)) {
        Log::Error("A {} tween on '{}' was not started: the object is being destroyed", kind, detail::ObjectName(*target));
        return Tween();
    }
    auto state = detail::MakePooledState<State>(std::forward<Args>(args)...);
    // A negative duration becomes 0, which Render shows as the finished tween as soon as the delay
    // has passed.
    state->duration = std::max(0.0f, duration);
    return TweenRunner::Instance().Adopt(std::move(state), target, kind);
}

template <typename T>
Tween MakeValue(const char* kind, std::function<T()> getter, std::function<void(T)> setter, T end, float duration, const Object* target)
{
    // Calling an empty std::function throws, and that would happen only later, in the middle of a
    // frame; refusing here reports it at the call that caused it.
    if (!getter || !setter) {
        Log::Error("A {} tween was not started: it needs a getter and a setter", kind);
        return Tween();
    }
    return Make<ValueTween<T>>(target, kind, duration, std::move(getter), std::move(setter), end);
}

} // namespace

Tween Tweens::Move(Transform& transform, Vector3 end, float duration)
{
    return Make<MoveTween>(&transform, "move", duration, transform, end, Space::World);
}

Tween Tweens::LocalMove(Transform& transform, Vector3 end, float duration)
{
    return Make<MoveTween>(&transform, "local move", duration, transform, end, Space::Local);
}

Tween Tweens::Jump(Transform& transform, Vector3 end, float height, int jumps, float duration)
{
    return Make<JumpTween>(&transform, "jump", duration, transform, end, height, jumps);
}

Tween Tweens::Rotate(Transform& transform, Quaternion end, float duration)
{
    return Make<RotateTween>(&transform, "rotate", duration, transform, end, Space::World);
}

Tween Tweens::LocalRotate(Transform& transform, Quaternion end, float duration)
{
    return Make<RotateTween>(&transform, "local rotate", duration, transform, end, Space::Local);
}

Tween Tweens::Scale(Transform& transform, Vector3 end, float duration)
{
    return Make<ScaleTween>(&transform, "scale", duration, transform, end);
}

Tween Tweens::PunchScale(Transform& transform, Vector3 strength, float duration, int vibrato, float elasticity)
{
    // The duration goes in twice: once for Make to store and once for the constructor to count
    // swings. It is clamped here the same way Make clamps its own, so both work from the same
    // length.
    return Make<PunchScaleTween>(&transform, "punch scale", duration, transform, strength, std::max(0.0f, duration), vibrato, elasticity);
}

Tween Tweens::ToFloat(std::function<float()> getter, std::function<void(float)> setter, float end, float duration, const Object* target)
{
    return MakeValue<float>("float", std::move(getter), std::move(setter), end, duration, target);
}

Tween Tweens::ToVector3(std::function<Vector3()> getter, std::function<void(Vector3)> setter, Vector3 end, float duration, const Object* target)
{
    return MakeValue<Vector3>("vector", std::move(getter), std::move(setter), end, duration, target);
}

Tween Tweens::ToColor(std::function<Color()> getter, std::function<void(Color)> setter, Color end, float duration, const Object* target)
{
    return MakeValue<Color>("colour", std::move(getter), std::move(setter), end, duration, target);
}

TweenSequence Tweens::NewSequence(const Object* target)
{
    // A sequence gets its state from MakeState instead of Make, so it repeats the check on the
    // target here.
    if (target != nullptr && IsBeingDestroyed(*target)) {
        Log::Error("A tween sequence on '{}' was not started: the object is being destroyed", detail::ObjectName(*target));
        return TweenSequence();
    }
    const Tween made = TweenRunner::Instance().Adopt(TweenSequence::MakeState(), target, "sequence");
    // The adopted handle holds its state weakly; locking it yields the shared pointer that the
    // TweenSequence constructor takes, so the same state can be built up further through Append
    // and Join.
    return TweenSequence(made.state_.lock());
}

int Tweens::Kill(const Object& target) { return TweenRunner::Instance().Kill(target); }
void Tweens::KillAll() { TweenRunner::Instance().KillAll(); }
int Tweens::ActiveCount() { return TweenRunner::Instance().ActiveCount(); }
void Tweens::SetDefaultEase(Ease ease) { TweenRunner::Instance().defaultEase = ease; }
Ease Tweens::defaultEase() { return TweenRunner::Instance().defaultEase; }

} // namespace engine
