/*
 * Keeps the shown level number, reads upgrade values for the stored upgrade levels and pays the
 * reward of a level. An installed bonus level source decides how each level is treated: while it
 * answers a tally, count and reward come from that tally, the payment goes out as Candy and the
 * shown number stands still. Otherwise the enemies found in the scene are listed once and their
 * rewards summed. CountWonLevel and the OnLoadNextScene handler share one flag, so a won level
 * moves the number once.
 */
#include "game/progression/PlayerProgress.h"

#include "engine/core/Log.h"
#include "engine/data/TypeRegistry.h"
#include "engine/scene/Objects.h"
#include "engine/storage/Prefs.h"
#include "game/frame/GameConstants.h"
#include "game/frame/Observer.h"
#include "game/frame/PreferenceKeys.h"
#include "game/progression/PlayerWallet.h"
#include "game/progression/Saturation.h"

namespace game {

ENGINE_COMPONENT(PlayerProgress) { type.Field("progressionData", &PlayerProgress::progressionData); }

namespace {

PlayerProgress::BonusLevelSource& Source()
{
    // Built on the first call, so a source can be installed from any start-up code without
    // depending on the order in which statics are set up.
    static PlayerProgress::BonusLevelSource source;
    return source;
}

} // namespace

void PlayerProgress::SetBonusLevelSource(BonusLevelSource source) { Source() = std::move(source); }

// Calling an empty std::function throws, so it is tested first; no source installed reads as no
// tally.
std::optional<PlayerProgress::BonusLevelTally> PlayerProgress::BonusLevel() { return Source() ? Source()() : std::nullopt; }

void PlayerProgress::Awake()
{
    if (const game::ProgressionData* data = ProgressionData())
        data->CheckTables();
    else
        engine::Log::Error("PlayerProgress '{}' has no progressionData; upgrades play their neutral values", gameObject().name());
}

void PlayerProgress::Start() { GatherLevelEnemies(); }

void PlayerProgress::OnEnable()
{
    if (Observer* hub = Observer::Instance())
        hub->OnLoadNextScene.Add(this, &PlayerProgress::UpdateCurrentUILevel);
}

void PlayerProgress::OnDisable()
{
    if (Observer* hub = Observer::Instance())
        hub->OnLoadNextScene.Remove(this, &PlayerProgress::UpdateCurrentUILevel);
}

std::optional<float> PlayerProgress::UpgradeResultValue(UpgradeType upgradeType)
{
    const PlayerProgress* progress = Instance();
    const game::ProgressionData* data = progress != nullptr ? progress->ProgressionData() : nullptr;
    if (data == nullptr)
        return std::nullopt;
    return data->ResultValueAt(upgradeType, GameConstants::GetUpgradeLevelOf(upgradeType));
}

int PlayerProgress::CurrentUILevel() { return PreferenceKeys::Read(GameConstants::PrefsCurrentUILevel); }

void PlayerProgress::UpdateCurrentUILevel()
{
    // CountWonLevel has already moved the number for this level. With 7 shown, the win stores 8
    // and sets the flag; the scene change then clears the flag and leaves 8.
    if (wonLevelCounted_) {
        wonLevelCounted_ = false;
        return;
    }
    // Bonus levels are a side trip: the number shown goes on from where it was.
    if (BonusLevel())
        return;
    engine::Prefs::SetInt(GameConstants::PrefsCurrentUILevel, SaturateToInt32(static_cast<std::int64_t>(CurrentUILevel()) + 1));
}

void PlayerProgress::CountWonLevel()
{
    if (wonLevelCounted_)
        return;
    UpdateCurrentUILevel();
    // Set after the call: a flag set before it would make UpdateCurrentUILevel clear it and return
    // without counting.
    wonLevelCounted_ = true;
}

void PlayerProgress::GatherLevelEnemies()
{
    if (enemiesGathered_)
        return;
    // A flag and not a test for an empty list, so that a level without enemies is not searched
    // again.
    enemiesGathered_ = true;
    for (IRewardingEnemy* enemy : engine::FindObjectsOfType<IRewardingEnemy>())
        currentLevelEnemies.push_back({engine::Ref<IRewardingEnemy>(enemy), enemy->RewardForKill()});
}

const std::vector<PlayerProgress::LevelEnemy>& PlayerProgress::GetCurrentLevelEnemies()
{
    // The function returns a reference, so the empty answer needs a list that outlives the call.
    static const std::vector<LevelEnemy> kNone;
    PlayerProgress* progress = Instance();
    if (progress == nullptr)
        return kNone;
    // A caller that comes before Start gathers the list itself; Start then finds it done.
    progress->GatherLevelEnemies();
    return progress->currentLevelEnemies;
}

int PlayerProgress::DefeatedEnemiesCount()
{
    if (const std::optional<BonusLevelTally> bonus = BonusLevel())
        return bonus->spawnedEnemiesCount;
    // Counts the gathered list, so the answer is the same before and after the enemies are killed.
    return static_cast<int>(GetCurrentLevelEnemies().size());
}

int PlayerProgress::RewardForCurrentLevel()
{
    if (const std::optional<BonusLevelTally> bonus = BonusLevel())
        return bonus->spawnedEnemiesReward;
    std::int64_t reward = 0;
    // The money bonus is added once per enemy: three enemies worth 10 each with a bonus of 5 give
    // 45.
    for (const LevelEnemy& enemy : GetCurrentLevelEnemies())
        reward += static_cast<std::int64_t>(enemy.rewardForKill) + GameConstants::MoneyBonus();
    return SaturateToInt32(reward);
}

void PlayerProgress::GetRewardForCurrentLevel(int multiplier)
{
    const Currency currency = BonusLevel() ? Currency::Candy : Currency::Money;
    // Multiplied in 64 bits, since 3 × 1,000,000,000 does not fit an int; the payment then stops
    // at 2,147,483,647.
    const std::int64_t payment = static_cast<std::int64_t>(multiplier) * RewardForCurrentLevel();
    PlayerWallet::IncreaseCurrency(currency, SaturateToInt32(payment));
}

void PlayerProgress::ResetUpgrades()
{
    for (const auto& [upgradeType, name] : engine::EnumNames<UpgradeType>::kMembers)
        GameConstants::SetUpgradeLevelOf(upgradeType, 0);
}

void PlayerProgress::IncreaseHealth()
{
    const int level = GameConstants::GetUpgradeLevelOf(UpgradeType::PlayerHealthUpgrade);
    GameConstants::SetUpgradeLevelOf(UpgradeType::PlayerHealthUpgrade, SaturateToInt32(static_cast<std::int64_t>(level) + 1));
}

} // namespace game
