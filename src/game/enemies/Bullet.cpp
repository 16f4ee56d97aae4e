#include "game/enemies/Bullet.h"

#include "engine/data/TypeRegistry.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/TrailRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/Tweens.h"
#include "game/enemies/DelayedCalls.h"
#include "game/enemies/ProjectileFlight.h"
#include "game/enemies/SimpleTelekinesingObject.h"
#include "game/player/PlayerHealth.h"

namespace game {

ENGINE_COMPONENT(Bullet)
{
    type.Field("speed", &Bullet::speed)
        .Field("rigidbody", &Bullet::rigidbody)
        .Field("trailRenderer", &Bullet::trailRenderer)
        .Field("telekinesing", &Bullet::telekinesing)
        .Field("additionalCollider", &Bullet::additionalCollider);
}

namespace {

constexpr float kSwellSeconds = 0.5f;
constexpr float kSwell = 2.0f;

} // namespace

void Bullet::Awake()
{
    if (SimpleTelekinesingObject* held = telekinesing.Get())
        held->OnCollected.Add(this, &Bullet::SwitchOffAdditionalCollider);
}

void Bullet::OnDestroy()
{
    if (SimpleTelekinesingObject* held = telekinesing.Get())
        held->OnCollected.Remove(this, &Bullet::SwitchOffAdditionalCollider);
}

void Bullet::SwitchOffAdditionalCollider()
{
    if (engine::Collider* extra = additionalCollider.Get())
        extra->SetEnabled(false);
}

void Bullet::Launch()
{
    ProjectileFlight::Start(gameObject(), rigidbody.Get(), trailRenderer.Get(), speed);
    // The expiry belongs to this launch of this hand-out: once the bullet has gone back and out
    // again it is somebody else's flight.
    const std::uint64_t launch = ++launches_;
    const std::uint64_t handOut = ProjectileFlight::HandOut(gameObject());
    CallLater(ProjectileFlight::kLifetime, *this, [this, launch, handOut] {
        if (launch == launches_ && handOut == ProjectileFlight::HandOut(gameObject()))
            Expire();
    });
}

void Bullet::OnTriggerEnter(engine::Collider& other)
{
    if (alreadyAffected)
        return;
    PlayerHealth* player = ProjectileFlight::PlayerOf(other);
    if (player == nullptr)
        return;
    player->TakeDamage();
    ProjectileFlight::ReturnToPool(gameObject());
}

void Bullet::Fire(float /*fullEffectDamage*/, float /*effectTime*/) { TurnBack(); }

void Bullet::Conduct(float /*fullEffectDamage*/, float /*effectTime*/) { TurnBack(); }

void Bullet::Inflate(float /*inflationStep*/, float /*effectTime*/)
{
    if (alreadyAffected)
        return;
    TurnBack();
    engine::Tweens::Scale(transform(), transform().localScale() + glm::vec3(kSwell), kSwellSeconds);
}

void Bullet::TurnBack()
{
    if (alreadyAffected)
        return;
    alreadyAffected = true;
    ProjectileFlight::HideTrail(trailRenderer.Get());
    if (engine::Rigidbody* body = rigidbody.Get()) {
        body->SetUseGravity(true);
        body->SetVelocity(-body->velocity());
    }
}

void Bullet::Expire()
{
    alreadyAffected = false;
    engine::Tweens::Kill(transform());
    ProjectileFlight::Reset(gameObject(), rigidbody.Get(), trailRenderer.Get(), additionalCollider.Get(), telekinesing.Get());
    ProjectileFlight::ReturnToPool(gameObject());
}

} // namespace game
