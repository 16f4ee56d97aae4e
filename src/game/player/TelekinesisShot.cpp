/*
 * Pushes props at once and lifts enemies first, pushing them a moment later through a delayed
 * call. Neither contact ends the flight, so one shot can affect several bodies, and a body with
 * neither component is ignored.
 */
#include "game/player/TelekinesisShot.h"

#include "engine/data/TypeRegistry.h"
#include "engine/physics/Collider.h"
#include "engine/scene/GameObject.h"
#include "game/enemies/EnemyTelekinesing.h"
#include "game/enemies/SimpleTelekinesingObject.h"
#include "game/frame/UsefulMethods.h"
#include "game/player/ShotSteps.h"

namespace game {

ENGINE_COMPONENT(TelekinesisShot)
{
    type.Base<StraightShot>()
        .Field("enemyPushVelocity", &TelekinesisShot::enemyPushVelocity)
        .Field("boxPushVelocity", &TelekinesisShot::boxPushVelocity);
}

void TelekinesisShot::OnTriggerEnter(engine::Collider& other)
{
    engine::GameObject& body = other.gameObject();
    if (SimpleTelekinesingObject* prop = body.GetComponent<SimpleTelekinesingObject>()) {
        ShotSteps::Push(*prop, transform().forward() * boxPushVelocity);
        return;
    }
    if (EnemyTelekinesing* enemy = body.GetComponent<EnemyTelekinesing>()) {
        // The enemy is lifted at its own centre with no transform to follow. Without a centre the
        // lift is skipped, but the push still comes.
        if (const engine::GameObject* center = enemy->Center())
            enemy->Collect(nullptr, center->transform().position());
        PushEnemyLater(*enemy);
    }
}

void TelekinesisShot::PushEnemyLater(EnemyTelekinesing& enemy) const
{
    UsefulMethods* methods = UsefulMethods::Instance();
    if (methods == nullptr)
        return;
    // The push follows the shot's heading at that moment; a shot already back in its pool by
    // then still reads the heading it last had.
    const engine::Ref<const engine::Transform> shot(&transform());
    const glm::vec3 headingNow = transform().forward();
    const engine::Ref<EnemyTelekinesing> lifted(&enemy);
    // Copied, like the heading, so that the delayed call never has to read the shot object itself.
    const float push = enemyPushVelocity;
    methods->DelayedCall(kEnemyPushDelay, enemy, [shot, headingNow, lifted, push] {
        // An enemy destroyed during the delay reads as empty and gets no push.
        EnemyTelekinesing* target = lifted.Get();
        if (target == nullptr)
            return;
        const engine::Transform* flying = shot.Get();
        // The heading saved at the touch serves only when the shot's transform no longer exists.
        target->Launch((flying != nullptr ? flying->forward() : headingNow) * push);
    });
}

} // namespace game
