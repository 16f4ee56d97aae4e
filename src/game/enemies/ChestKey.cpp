/*
 * Decides at Awake whether the key stays in the level, then waits for the player's collider to
 * collect it. Collecting counts the key at once, while the shrinking and hiding run on afterwards.
 */
#include "game/enemies/ChestKey.h"

#include "engine/data/TypeRegistry.h"
#include "engine/physics/Collider.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/Tweens.h"
#include "game/frame/GameConstants.h"
#include "game/progression/ChestKeysCounter.h"
#include "game/progression/PlayerProgress.h"
#include "game/remote/RemoteMetaGameXRewardedChestsConfig.h"

namespace game {

ENGINE_COMPONENT(ChestKey) {}

// Level 4 shows the key if the remote config allows it; level 5 does not, whatever the config
// says.
bool ChestKey::ShowsOnLevel(int shownLevel) { return shownLevel % 2 == 0 && RemoteMetaGameXRewardedChestsConfig::IsRewardedChestsEnabled(); }

void ChestKey::Awake()
{
    if (!ShowsOnLevel(PlayerProgress::CurrentUILevel()))
        gameObject().SetActive(false);
}

void ChestKey::OnTriggerEnter(engine::Collider& other)
{
    if (collected_ || !other.gameObject().CompareTag(GameConstants::TagPlayer))
        return;
    Collect();
}

void ChestKey::Collect()
{
    // Set first, so that a further entry reported during the steps below returns early.
    collected_ = true;
    for (engine::Collider* trigger : gameObject().GetComponents<engine::Collider>())
        trigger->SetEnabled(false);
    ChestKeysCounter::AddKey();
    engine::Tweens::Scale(transform(), glm::vec3(0.0f), kShrinkSeconds);
    StartSequence(HideLater());
}

engine::Sequence ChestKey::HideLater()
{
    // The wait of 0.6 s outlasts the 0.3 s shrink, so the key is not switched off halfway through
    // it.
    co_await engine::Wait::Seconds(kHideDelaySeconds);
    gameObject().SetActive(false);
}

} // namespace game
