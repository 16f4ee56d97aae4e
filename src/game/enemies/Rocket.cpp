#include "game/enemies/Rocket.h"

#include "engine/data/TypeRegistry.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/TrailRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/Tweens.h"
#include "game/enemies/DelayedCalls.h"
#include "game/enemies/ExplosiveBarrel.h"
#include "game/enemies/ProjectileFlight.h"
#include "game/enemies/SimpleTelekinesingObject.h"
#include "game/player/PlayerHealth.h"

namespace game {

ENGINE_COMPONENT(Rocket)
{
    type.Field("playerDamage", &Rocket::playerDamage)
        .Field("speed", &Rocket::speed)
        .Field("explosionVFXScale", &Rocket::explosionVFXScale)
        .Field("rigidbody", &Rocket::rigidbody)
        .Field("trailRenderer", &Rocket::trailRenderer)
        .Field("telekinesing", &Rocket::telekinesing)
        .Field("additionalCollider", &Rocket::additionalCollider)
        .Field("explosive", &Rocket::explosive);
}

namespace {

constexpr float kSwellSeconds = 0.5f;
constexpr float kSwell = 2.0f;

} // namespace

void Rocket::Awake()
{
    if (SimpleTelekinesingObject* held = telekinesing.Get())
        held->OnCollected.Add(this, &Rocket::SwitchOffAdditionalCollider);
    if (ExplosiveBarrel* warhead = explosive.Get())
        warhead->OnVFXSpawned.Add(this, &Rocket::ScaleExplosion);
}

void Rocket::OnDestroy()
{
    if (SimpleTelekinesingObject* held = telekinesing.Get())
        held->OnCollected.Remove(this, &Rocket::SwitchOffAdditionalCollider);
    if (ExplosiveBarrel* warhead = explosive.Get())
        warhead->OnVFXSpawned.Remove(this, &Rocket::ScaleExplosion);
}

void Rocket::SwitchOffAdditionalCollider()
{
    if (engine::Collider* extra = additionalCollider.Get())
        extra->SetEnabled(false);
}

void Rocket::ScaleExplosion(engine::GameObject& effect) { effect.transform().SetLocalScale(glm::vec3(explosionVFXScale)); }

void Rocket::Launch()
{
    if (ExplosiveBarrel* warhead = explosive.Get())
        warhead->Rearm();
    ProjectileFlight::Start(gameObject(), rigidbody.Get(), trailRenderer.Get(), speed);
    const std::uint64_t launch = ++launches_;
    const std::uint64_t handOut = ProjectileFlight::HandOut(gameObject());
    CallLater(ProjectileFlight::kLifetime, *this, [this, launch, handOut] {
        if (StillFlying(launch, handOut))
            Expire();
    });
}

bool Rocket::StillFlying(std::uint64_t launch, std::uint64_t handOut) const
{
    return launch == launches_ && handOut == ProjectileFlight::HandOut(gameObject());
}

void Rocket::OnTriggerEnter(engine::Collider& other)
{
    PlayerHealth* player = ProjectileFlight::PlayerOf(other);
    if (player == nullptr || alreadyDamaged)
        return;
    alreadyDamaged = true;
    for (int point = 0; point < playerDamage; ++point)
        player->TakeDamage();
}

void Rocket::Fire(float /*fullEffectDamage*/, float /*effectTime*/) { Explode(); }

void Rocket::Conduct(float /*fullEffectDamage*/, float /*effectTime*/) { Explode(); }

void Rocket::Inflate(float /*inflationStep*/, float /*effectTime*/)
{
    engine::Tweens::Scale(transform(), transform().localScale() + glm::vec3(kSwell), kSwellSeconds);
    CallLater(kSwellSeconds, *this, [this, launch = launches_, handOut = ProjectileFlight::HandOut(gameObject())] {
        if (StillFlying(launch, handOut))
            Explode();
    });
}

void Rocket::Explode()
{
    if (ExplosiveBarrel* warhead = explosive.Get())
        warhead->TryExplode();
}

void Rocket::Expire()
{
    alreadyDamaged = false;
    engine::Tweens::Kill(transform());
    ProjectileFlight::Reset(gameObject(), rigidbody.Get(), trailRenderer.Get(), additionalCollider.Get(), telekinesing.Get());
    ProjectileFlight::ReturnToPool(gameObject());
}

} // namespace game
