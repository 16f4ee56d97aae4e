#pragma once

#include <functional>

#include "engine/math/Math.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenSequence.h"

namespace engine {

class Object;
class Transform;

// Tweens: values moved from wherever they are to an end value over a duration.
//
// Every tween runs on game time (it stands still at time scale 0) unless set to real time, is
// moved once per frame after the per-frame callbacks, counts its time from the frame after the
// one it was made in, eases linearly unless told otherwise, and captures its start value when
// it begins (after its delay). Two tweens on one property both run; the one made later is
// applied later and wins. A tween whose target is destroyed stops with a warning; a tween asked
// for on an object that is being destroyed is not made (an error names the object).
class Tweens {
public:
    // Transforms
    static Tween Move(Transform& transform, Vector3 end, float duration);
    static Tween LocalMove(Transform& transform, Vector3 end, float duration);
    // Moves to a world point in `jumps` hops of `height` above the straight line.
    static Tween Jump(Transform& transform, Vector3 end, float height, int jumps, float duration);
    // The shortest way round to the end orientation.
    static Tween Rotate(Transform& transform, Quaternion end, float duration);
    static Tween LocalRotate(Transform& transform, Quaternion end, float duration);
    static Tween Scale(Transform& transform, Vector3 end, float duration);
    // Swings the local scale by `strength` and back: `vibrato` swings per second (at least two
    // in all), each smaller than the last; `elasticity` (0..1) is how far the swings go to the
    // other side. Ends where it began.
    static Tween PunchScale(Transform& transform, Vector3 strength, float duration, int vibrato = 10, float elasticity = 1.0f);

    // Any value reached through a getter (read when the tween begins) and a setter (called each
    // frame): screen elements, opacity groups, camera settings. `target` is what the value
    // belongs to; Kill(target) kills the tween and its destruction stops it.
    static Tween ToFloat(std::function<float()> getter, std::function<void(float)> setter, float end, float duration, const Object* target = nullptr);
    static Tween ToVector3(std::function<Vector3()> getter, std::function<void(Vector3)> setter, Vector3 end, float duration, const Object* target = nullptr);
    static Tween ToColor(std::function<Color()> getter, std::function<void(Color)> setter, Color end, float duration, const Object* target = nullptr);

    static TweenSequence NewSequence(const Object* target = nullptr);

    // Kills every tween whose target is `target` (or, for a game object, one of its
    // components), delayed ones included, and every sequence holding such a tween: no
    // completion actions, values stay where they are. Returns how many were killed.
    static int Kill(const Object& target);
    static void KillAll();
    [[nodiscard]] static int ActiveCount();

    // The ease of tweens made from now on that name none; Linear until set, and again after
    // an engine reset.
    static void SetDefaultEase(Ease ease);
    [[nodiscard]] static Ease defaultEase();
};

} // namespace engine
