/*
 * Decides on touch what a shot does: a projectile becomes a gift, an enemy that passes
 * CanPolymorph is hidden behind a figure, and any other enemy takes plain damage. The hidden enemy
 * is only deactivated at first; a call delayed by kFigureSeconds deals the blow. Figures and
 * fireworks come from ObjectPooler, the delays from UsefulMethods.
 */
#include "game/player/PolymorphShot.h"

#include "engine/core/Log.h"
#include "engine/data/EnumNames.h"
#include "engine/data/TypeRegistry.h"
#include "engine/scene/GameObject.h"
#include "game/enemies/Enemy.h"
#include "game/enemies/EnemyHealth.h"
#include "game/enemies/IProjectile.h"
#include "game/frame/GameConstants.h"
#include "game/frame/ObjectPooler.h"
#include "game/frame/UsefulMethods.h"
#include "game/player/IRouteBoss.h"
#include "game/player/ShotSteps.h"
#include "game/progression/PolymorphSkinProgress.h"

namespace game {

ENGINE_COMPONENT(PolymorphShot) { type.Base<TimedElementShot>(); }

namespace {

const glm::vec3 kGiftLift(0.0f, 1.5f, 0.0f);

// This and FireworkOffset add up: a gift figure stands 1.5 up with its firework at the same point,
// a snowman or tree stands at the enemy's position with the firework 1.5 above, and other skins
// get both at that position.
glm::vec3 FigureOffset(PolymorphSkin skin) { return skin == PolymorphSkin::Gift ? kGiftLift : glm::vec3(0.0f); }

glm::vec3 FireworkOffset(PolymorphSkin skin)
{
    return skin == PolymorphSkin::Snowman || skin == PolymorphSkin::ChristmasTree ? kGiftLift : glm::vec3(0.0f);
}

void Firework(glm::vec3 position)
{
    if (ObjectPooler* pooler = ObjectPooler::Instance())
        pooler->SpawnObject(GameConstants::PoolFirework, position);
}

// A figure that goes back to its pool after kFigureSeconds, unless it has been handed out again.
engine::GameObject* Figure(std::string_view tag, glm::vec3 position, glm::quat rotation)
{
    ObjectPooler* pooler = ObjectPooler::Instance();
    engine::GameObject* figure = pooler != nullptr ? pooler->SpawnObject(tag, position, rotation) : nullptr;
    if (figure != nullptr)
        pooler->DelayedReturnObject(*figure, tag, PolymorphShot::kFigureSeconds);
    return figure;
}

} // namespace

bool PolymorphShot::CanPolymorph(const Enemy& enemy)
{
    const EnemyHealth* health = enemy.EnemyHealth();
    if (health == nullptr || !health->IsAlive() || enemy.gameObject().GetComponent<IRouteBoss>() != nullptr)
        return false;
    // Equality counts: with a multiplier of 1.5, an enemy of exactly 1500 health still qualifies.
    return health->CurrentHealth() <= kPolymorphDamage * GameConstants::DamageMultiplier();
}

void PolymorphShot::Touch(engine::GameObject& other)
{
    // Tested before the enemy lookup. Leaving here skips Return, so the shot flies on, while
    // touching an enemy ends the flight.
    if (other.GetComponentInParent<IProjectile>() != nullptr) {
        TurnIntoGift(other);
        return;
    }
    Enemy* enemy = other.GetComponentInParent<Enemy>();
    if (enemy == nullptr)
        return;
    if (CanPolymorph(*enemy))
        TurnIntoFigure(*enemy);
    else if (game::EnemyHealth* health = enemy->EnemyHealth())
        health->TakeDamage(kPolymorphDamage);
    Return();
}

void PolymorphShot::TurnIntoGift(engine::GameObject& projectile)
{
    projectile.SetActive(false);
    const glm::vec3 at = projectile.transform().position();
    Firework(at);
    Figure(engine::EnumName(PolymorphSkin::Gift), at, glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    // Only the position is captured, since the projectile may be in use elsewhere by the time the
    // second firework goes off.
    if (UsefulMethods* methods = UsefulMethods::Instance())
        methods->DelayedCall(kFigureSeconds, [at] { Firework(at); });
}

void PolymorphShot::TurnIntoFigure(Enemy& enemy)
{
    UsefulMethods* methods = UsefulMethods::Instance();
    game::EnemyHealth* health = enemy.EnemyHealth();
    if (methods == nullptr || health == nullptr) {
        // Without the deferred defeat a hidden enemy would stay in the fight for ever.
        if (health != nullptr)
            health->TakeDamage(kPolymorphDamage);
        return;
    }
    const PolymorphSkin skin = PolymorphSkinProgress::CurrentSkin();
    const engine::Transform& body = enemy.transform();
    const glm::vec3 figureAt = body.position() + FigureOffset(skin);
    const glm::vec3 fireworkAt = figureAt + FireworkOffset(skin);
    enemy.gameObject().SetActive(false);
    if (Figure(engine::EnumName(skin), figureAt, ShotSteps::Facing(glm::vec3(0.0f), body.forward())) == nullptr)
        engine::Log::Warning("PolymorphShot: no figure for {}; the enemy is defeated unseen", engine::EnumName(skin));
    Firework(fireworkAt);
    // The Ref lets the call find out whether the health still exists when the delay ends; the
    // firework position is copied, so the burst does not depend on the enemy.
    methods->DelayedCall(kFigureSeconds, [changed = engine::Ref<game::EnemyHealth>(health), fireworkAt] {
        Firework(fireworkAt);
        if (game::EnemyHealth* live = changed.Get())
            live->TakeDamage(kPolymorphDamage);
    });
}

} // namespace game
