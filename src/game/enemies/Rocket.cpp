/*
 * Splits a rocket's harm in two: a trigger contact hurts the player directly, while explosions go
 * through the referenced warhead. Fire and Conduct ask for one at once, Inflate only after the
 * swelling. Awake and OnDestroy pair the subscription that scales the warhead's spawned effects.
 * Without a warhead the rocket still hurts by touch, but Explode does nothing.
 */
#include "game/enemies/Rocket.h"

#include "engine/data/TypeRegistry.h"
#include "engine/scene/GameObject.h"
#include "game/enemies/DelayedCalls.h"
#include "game/enemies/ExplosiveBarrel.h"
#include "game/player/IPlayerTarget.h"

namespace game {

ENGINE_COMPONENT(Rocket)
{
    type.Base<EnemyProjectile>()
        .Field("playerDamage", &Rocket::playerDamage)
        .Field("explosionVFXScale", &Rocket::explosionVFXScale)
        .Field("explosive", &Rocket::explosive);
}

void Rocket::Awake()
{
    EnemyProjectile::Awake();
    if (ExplosiveBarrel* warhead = explosive.Get())
        warhead->OnVFXSpawned.Add(this, &Rocket::ScaleExplosion);
}

void Rocket::OnDestroy()
{
    if (ExplosiveBarrel* warhead = explosive.Get())
        warhead->OnVFXSpawned.Remove(this, &Rocket::ScaleExplosion);
    EnemyProjectile::OnDestroy();
}

void Rocket::ScaleExplosion(engine::GameObject& effect) { effect.transform().SetLocalScale(glm::vec3(explosionVFXScale)); }

void Rocket::Launch()
{
    if (ExplosiveBarrel* warhead = explosive.Get())
        warhead->Rearm();
    EnemyProjectile::Launch();
}

void Rocket::OnTriggerEnter(engine::Collider& other)
{
    IPlayerTarget* player = PlayerOfBody(other);
    if (player == nullptr || alreadyDamaged_)
        return;
    alreadyDamaged_ = true;
    // TakeDamage takes no amount, so playerDamage = 3 means three calls; zero or less makes none,
    // yet the flight's one contact is still used up.
    for (int point = 0; point < playerDamage; ++point)
        player->TakeDamage();
}

void Rocket::Fire(float /*fullEffectDamage*/, float /*effectTime*/) { Explode(); }

void Rocket::Conduct(float /*fullEffectDamage*/, float /*effectTime*/) { Explode(); }

void Rocket::Inflate(float /*inflationStep*/, float /*effectTime*/)
{
    Swell();
    // The flight is captured now because the rocket is pooled: a call left over from an earlier
    // flight must not blow up a later one.
    CallLater(kSwellSeconds, *this, [this, flight = CurrentFlight()] {
        if (StillFlying(flight))
            Explode();
    });
}

void Rocket::Explode()
{
    if (ExplosiveBarrel* warhead = explosive.Get())
        warhead->TryExplode();
}

} // namespace game
