#pragma once

#include "game/player/StraightShot.h"

namespace game {

class EnemyTelekinesing;

// The telekinesis gun's single shot: pushes every prop it passes through along its flight and
// lifts every enemy, pushing it a moment later. It flies on until its flight time ends.
class TelekinesisShot : public StraightShot {
public:
    static constexpr float kEnemyPushDelay = 0.1f;

    float enemyPushVelocity = 10.0f;
    float boxPushVelocity = 10.0f;

protected:
    void OnTriggerEnter(engine::Collider& other) override;

private:
    void PushEnemyLater(EnemyTelekinesing& enemy) const;
};

} // namespace game
