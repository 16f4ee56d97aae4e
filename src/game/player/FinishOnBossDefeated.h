#pragma once

#include "engine/core/Ref.h"
#include "engine/scene/Behaviour.h"

namespace game {

class IRouteBoss;

// The end of a boss route: once the player's body has entered the volume, the boss's defeat
// wins the level at once.
class FinishOnBossDefeated : public engine::Behaviour {
public:
    engine::Ref<IRouteBoss> bossRobot;

protected:
    void OnTriggerEnter(engine::Collider& other) override;
    void OnDestroy() override;

private:
    void WinOnBossDefeat();

    bool waitingForBoss_ = false;
};

} // namespace game
