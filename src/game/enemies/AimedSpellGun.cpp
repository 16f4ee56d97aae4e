/*
 * Keeps the barrel turned toward a point above the player and, on a cast, starts the attack
 * animation at once but the projectile only after a delay. LaunchFrom reads the barrel when the
 * delayed call runs, so the shot follows the aim of that moment, not the aim at the cast.
 */
#include "game/enemies/AimedSpellGun.h"

#include "engine/animation/Animator.h"
#include "engine/data/TypeRegistry.h"
#include "engine/scene/Objects.h"
#include "engine/scene/Transform.h"
#include "game/enemies/DelayedCalls.h"
#include "game/frame/AnimatorHashes.h"
#include "game/player/IPlayerTarget.h"

namespace game {

ENGINE_COMPONENT(AimedSpellGun) { type.Base<EnemyGun>().Field("_animator", &AimedSpellGun::animator); }

namespace {

constexpr float kCastDelay = 0.5f;
constexpr glm::vec3 kUp{0.0f, 1.0f, 0.0f};

} // namespace

void AimedSpellGun::Awake() { player_ = engine::FindObjectOfType<IPlayerTarget>(); }

void AimedSpellGun::Update()
{
    const IPlayerTarget* player = player_.Get();
    engine::Transform* muzzle = barrel.Get();
    if (player != nullptr && muzzle != nullptr)
        muzzle->LookAt(player->Place().position() + kUp * aimHeight_);
}

void AimedSpellGun::CastSpell()
{
    if (engine::Animator* model = animator.Get())
        model->SetTrigger(AnimatorHashes::Attack);
    // Passing *this as the target drops the launch if the gun is destroyed during the delay, so
    // the captured pointer is not used afterwards.
    CallLater(kCastDelay, *this, [this] { LaunchFrom(spellPool_); });
}

} // namespace game
