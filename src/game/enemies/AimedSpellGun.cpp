#include "game/enemies/AimedSpellGun.h"

#include "engine/animation/Animator.h"
#include "engine/data/TypeRegistry.h"
#include "engine/scene/Objects.h"
#include "engine/scene/Transform.h"
#include "game/enemies/DelayedCalls.h"
#include "game/frame/AnimatorHashes.h"
#include "game/player/Player.h"

namespace game {

ENGINE_COMPONENT(AimedSpellGun) { type.Base<EnemyGun>().Field("_animator", &AimedSpellGun::_animator); }

namespace {

constexpr float kCastDelay = 0.5f;
constexpr glm::vec3 kUp{0.0f, 1.0f, 0.0f};

} // namespace

void AimedSpellGun::Awake() { _player = engine::FindObjectOfType<Player>(); }

void AimedSpellGun::Update()
{
    const Player* player = _player.Get();
    engine::Transform* muzzle = barrel.Get();
    if (player != nullptr && muzzle != nullptr)
        muzzle->LookAt(player->transform().position() + kUp * aimHeight_);
}

void AimedSpellGun::CastSpell()
{
    if (engine::Animator* animator = _animator.Get())
        animator->SetTrigger(AnimatorHashes::Attack);
    CallLater(kCastDelay, *this, [this] { LaunchFrom(spellPool_); });
}

} // namespace game
