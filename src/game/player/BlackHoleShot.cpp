/*
 * Flies a pooled shot forward and hands each uncollected telekinesis target it touches to Swallow,
 * which BlackHoleGun calls too. Swallow has two stages: a tween shrinks the target's centre, and a
 * deferred call of the same length throws the target and settles its final scale. The shot's own
 * scale goes back to zero on return, ready for the growth tween of its next flight.
 */
#include "game/player/BlackHoleShot.h"

#include "engine/data/TypeRegistry.h"
#include "engine/physics/Collider.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/Tweens.h"
#include "game/enemies/ITelekinesingObject.h"
#include "game/frame/UsefulMethods.h"
#include "game/player/GunDataChecks.h"
#include "game/player/ShotSteps.h"

namespace game {

ENGINE_COMPONENT(BlackHoleShot) { type.Base<StraightShot>().Field("disableTime", &BlackHoleShot::disableTime); }

void BlackHoleShot::Awake()
{
    StraightShot::Awake();
    disableTime = GunDataChecks::Positive(disableTime, kDefaultDisableTime, gameObject(), "disableTime");
}

void BlackHoleShot::Launch(glm::vec3 target)
{
    StraightShot::Launch(target);
    // The velocity follows the shot's own forward axis, not `target` directly, so the heading has
    // to be right by now.
    SetVelocity(transform().forward() * speed);
    ReturnAfter(disableTime);
}

void BlackHoleShot::OnTriggerEnter(engine::Collider& other)
{
    ITelekinesingObject* target = ShotSteps::TargetOf<ITelekinesingObject>(&other);
    if (target == nullptr || target->IsCollected())
        return;
    target->Collect(&transform(), glm::vec3(0.0f));
    Swallow(*target, false);
}

void BlackHoleShot::OnReturned()
{
    // Killed before the scale is zeroed; a growth tween still running would otherwise write over
    // the zero.
    engine::Tweens::Kill(gameObject());
    transform().SetLocalScale(glm::vec3(0.0f));
}

void BlackHoleShot::Swallow(ITelekinesingObject& target, bool hide, std::function<void()> swallowing)
{
    UsefulMethods* methods = UsefulMethods::Instance();
    if (methods == nullptr)
        return;
    if (engine::GameObject* center = target.Center())
        engine::Tweens::Scale(center->transform(), glm::vec3(0.0f), kSwallowSeconds);
    methods->DelayedCall(kSwallowSeconds, [swallowed = engine::Ref<ITelekinesingObject>(&target), hide, swallowing = std::move(swallowing)] {
        // Comes before the check for a live target, so the gun's queue drops its entry even when
        // the target was destroyed during the delay.
        if (swallowing)
            swallowing();
        ITelekinesingObject* live = swallowed.Get();
        if (live == nullptr)
            return;
        for (int i = 0; i < kSwallowThrows; ++i)
            live->Launch(glm::vec3(0.0f));
        // Fetched again instead of captured, since the moving part may have gone since the shrink
        // began.
        engine::GameObject* gone = live->Center();
        if (gone == nullptr)
            return;
        // The shrink and this call end on the same frame, and a throw kills the target's tweens:
        // without this the shrink stops a frame short and leaves a speck that falls away.
        gone->transform().SetLocalScale(glm::vec3(0.0f));
        if (hide)
            gone->SetActive(false);
    });
}

} // namespace game
