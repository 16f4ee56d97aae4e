/*
 * Handles a bullet's two outcomes, hitting the player or being turned back by an element. Both run
 * through alreadyAffected_, which disarms the bullet until ForgetFlight clears it.
 */
#include "game/enemies/Bullet.h"

#include "engine/data/TypeRegistry.h"
#include "engine/physics/Rigidbody.h"
#include "game/player/IPlayerTarget.h"

namespace game {

ENGINE_COMPONENT(Bullet) { type.Base<EnemyProjectile>(); }

void Bullet::OnTriggerEnter(engine::Collider& other)
{
    if (alreadyAffected_)
        return;
    IPlayerTarget* player = PlayerOfBody(other);
    if (player == nullptr)
        return;
    player->TakeDamage();
    ReturnToPool();
}

void Bullet::Fire(float /*fullEffectDamage*/, float /*effectTime*/) { TurnBack(); }

void Bullet::Conduct(float /*fullEffectDamage*/, float /*effectTime*/) { TurnBack(); }

void Bullet::Inflate(float /*inflationStep*/, float /*effectTime*/)
{
    if (alreadyAffected_)
        return;
    // TurnBack sets the flag, so the check above must come first; after this call it would stop
    // every swell.
    TurnBack();
    Swell();
}

void Bullet::TurnBack()
{
    if (alreadyAffected_)
        return;
    alreadyAffected_ = true;
    HideTrail();
    if (engine::Rigidbody* body = rigidbody.Get()) {
        body->SetUseGravity(true);
        // A velocity of (0, 0, 10) becomes (0, 0, -10), and gravity then bends the path down.
        body->SetVelocity(-body->velocity());
    }
}

} // namespace game
