/*
 * Chains two events: the player's entry subscribes to the boss's defeat, and that defeat asks the
 * hub to win the level. waitingForBoss_ records that the subscription exists, so a second entry
 * adds no further handler and OnDestroy removes just what was added.
 */
#include "game/player/FinishOnBossDefeated.h"

#include "engine/core/Log.h"
#include "engine/data/TypeRegistry.h"
#include "engine/physics/Collider.h"
#include "engine/scene/GameObject.h"
#include "game/frame/GameConstants.h"
#include "game/frame/Observer.h"
#include "game/player/IRouteBoss.h"

namespace game {

ENGINE_COMPONENT(FinishOnBossDefeated) { type.Field("bossRobot", &FinishOnBossDefeated::bossRobot); }

void FinishOnBossDefeated::OnTriggerEnter(engine::Collider& other)
{
    if (!other.gameObject().CompareTag(GameConstants::TagPlayer) || waitingForBoss_)
        return;
    IRouteBoss* boss = bossRobot.Get();
    // Returns with the flag still unset, so a later entry looks for the boss again.
    if (boss == nullptr) {
        engine::Log::Error("FinishOnBossDefeated '{}' has no boss; the level cannot be won here", gameObject().name());
        return;
    }
    // One handler is enough: the hub wins a level once however often it is asked.
    waitingForBoss_ = true;
    boss->OnDefeated().Add(this, &FinishOnBossDefeated::WinOnBossDefeat);
}

void FinishOnBossDefeated::OnDestroy()
{
    if (IRouteBoss* boss = bossRobot.Get(); boss != nullptr && waitingForBoss_)
        boss->OnDefeated().Remove(this, &FinishOnBossDefeated::WinOnBossDefeat);
}

void FinishOnBossDefeated::WinOnBossDefeat()
{
    if (Observer* hub = Observer::Instance())
        hub->CallOnWinLevel();
}

} // namespace game
