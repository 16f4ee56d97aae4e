/*
 * Counts the defeats of the enemies under the point and reports its start and its passing to the
 * Observer hub. CacheNestedEnemies subscribes to each enemy's defeat event, and the count reaching
 * the number cached raises OnPointPassed. The player's entry announces the start, greets the boss
 * and makes the same comparison, so a point without enemies passes on entry. Subscriptions are
 * dropped before each new caching and on destruction.
 */
#include "game/player/ControlPoint.h"

#include "engine/data/TypeRegistry.h"
#include "engine/physics/Collider.h"
#include "engine/scene/GameObject.h"
#include "game/frame/GameConstants.h"
#include "game/frame/Observer.h"
#include "game/player/IRouteBoss.h"
#include "game/player/IRouteEnemy.h"

namespace game {

ENGINE_COMPONENT(ControlPoint)
{
    type.Field("moveTypeToNextPoint", &ControlPoint::moveTypeToNextPoint).Field("playerPosition", &ControlPoint::playerPosition);
}

void ControlPoint::Start()
{
    hub_ = Observer::Instance();
    CacheNestedEnemies();
}

void ControlPoint::OnDestroy() { ForgetEnemies(); }

IRouteBoss* ControlPoint::bossRobot() const { return bossRobot_.Get(); }

void ControlPoint::ForgetEnemies()
{
    for (const auto& entry : allEnemies_)
        if (IRouteEnemy* enemy = entry.Get())
            enemy->OnDefeated().Remove(this, &ControlPoint::UpdateDefeatedEnemiesCount);
    allEnemies_.clear();
}

void ControlPoint::CacheNestedEnemies()
{
    // An enemy cached before counts once: its old handler goes before the new one is added.
    ForgetEnemies();
    defeatedEnemiesCount_ = 0;
    // Lets the next entry count as a first one. bossGreeted_ is left as it is, so a later wave
    // does not make the boss greet the player again.
    playerEntered_ = false;
    bossRobot_ = gameObject().GetComponentInChildren<IRouteBoss>();
    for (IRouteEnemy* enemy : gameObject().GetComponentsInChildren<IRouteEnemy>()) {
        allEnemies_.emplace_back(enemy);
        enemy->OnDefeated().Add(this, &ControlPoint::UpdateDefeatedEnemiesCount);
    }
}

void ControlPoint::UpdateDefeatedEnemiesCount()
{
    ++defeatedEnemiesCount_;
    // Destroyed enemies keep their place in allEnemies_, so the size stays at the full number
    // cached: with three enemies the third defeat gives 3 >= 3.
    if (defeatedEnemiesCount_ >= static_cast<int>(allEnemies_.size()))
        RaisePointPassed();
}

void ControlPoint::OnTriggerEnter(engine::Collider& other)
{
    if (other.gameObject().CompareTag(GameConstants::TagPlayer))
        PlayerEntered();
}

void ControlPoint::PlayerEntered()
{
    // The body may touch the volume more than once on arrival; only the first entry of each
    // count starts the point.
    if (playerEntered_)
        return;
    playerEntered_ = true;
    onPlayerEntered_.Raise();
    if (Observer* hub = hub_.Get())
        hub->OnPointStarted.Raise(*this);
    if (IRouteBoss* boss = bossRobot_.Get(); boss != nullptr && !bossGreeted_) {
        bossGreeted_ = true;
        boss->GreetNStartAttack();
    }
    if (defeatedEnemiesCount_ >= static_cast<int>(allEnemies_.size()))
        RaisePointPassed();
}

void ControlPoint::RaisePointPassed()
{
    if (Observer* hub = hub_.Get())
        hub->OnPointPassed.Raise(*this);
}

} // namespace game
