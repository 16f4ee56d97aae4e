#pragma once

#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/data/EnumNames.h"
#include "engine/scene/Behaviour.h"
#include "game/player/IRoutePoint.h"

namespace engine {
class GameObject;
}

namespace game {

class IRouteBoss;
class IRouteEnemy;
class Observer;

// How the player travels from a control point to the next one.
enum class MoveTypeToNextPoint { Move = 0, Jump = 1 };

// A stop of the route: a trigger volume the player's body enters on arrival, the enemies under
// it, and the place where the player stands. The point is passed when every one of its enemies
// is defeated, which may happen before the player arrives; it then passes again on arrival.
class ControlPoint : public engine::Behaviour, public IRoutePoint {
public:
    // Takes the active enemies and the boss under the point afresh and starts a new count; the
    // wave spawner calls it after every wave it spawns. The next entry of the player's body
    // starts the point again.
    void CacheNestedEnemies();

    [[nodiscard]] engine::GameObject* PlayerPosition() const { return playerPosition.Get(); }
    // In hierarchy order; an enemy destroyed since reads as empty.
    [[nodiscard]] const std::vector<engine::Ref<IRouteEnemy>>& AllEnemies() const { return allEnemies_; }
    [[nodiscard]] IRouteBoss* bossRobot() const;
    [[nodiscard]] int defeatedEnemiesCount() const { return defeatedEnemiesCount_; }

    [[nodiscard]] engine::Event<>& OnPlayerEntered() override { return onPlayerEntered_; }

    // Data
    MoveTypeToNextPoint moveTypeToNextPoint = MoveTypeToNextPoint::Move;
    engine::Ref<engine::GameObject> playerPosition;

protected:
    void Start() override;
    void OnDestroy() override;
    void OnTriggerEnter(engine::Collider& other) override;

private:
    void PlayerEntered();
    void UpdateDefeatedEnemiesCount();
    void ForgetEnemies();
    void RaisePointPassed();

    engine::Event<> onPlayerEntered_;
    std::vector<engine::Ref<IRouteEnemy>> allEnemies_;
    engine::Ref<IRouteBoss> bossRobot_;
    engine::Ref<Observer> hub_;
    int defeatedEnemiesCount_ = 0;
    bool playerEntered_ = false;
    bool bossGreeted_ = false;
};

} // namespace game

ENGINE_ENUM_NAMES(game::MoveTypeToNextPoint, {{game::MoveTypeToNextPoint::Move, "Move"}, {game::MoveTypeToNextPoint::Jump, "Jump"}});
