#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/data/Assets.h"
#include "game/frame/Singleton.h"
#include "game/progression/IRewardingEnemy.h"
#include "game/progression/ProgressionData.h"
#include "game/progression/UpgradeType.h"

namespace game {

// The level scene's way to the progression tables, the level number shown to the player, and
// the money a won level pays.
class PlayerProgress : public Singleton<PlayerProgress> {
public:
    // An enemy of the level as it was when the level was counted: its reward is kept, so the sum
    // is right after the enemy itself is gone.
    struct LevelEnemy {
        engine::Ref<IRewardingEnemy> enemy;
        int rewardForKill = 0;
    };

    // What a bonus level counts and pays: the wave spawner's totals over every enemy it spawned.
    struct BonusLevelTally {
        int spawnedEnemiesCount = 0;
        int spawnedEnemiesReward = 0;
    };
    // Answers the tally while a bonus level is loaded and nothing on a regular level. The bonus
    // level code installs it; without one every level is a regular level.
    using BonusLevelSource = std::function<std::optional<BonusLevelTally>()>;
    static void SetBonusLevelSource(BonusLevelSource source);

    engine::AssetRef<game::ProgressionData> progressionData;

    [[nodiscard]] const game::ProgressionData* ProgressionData() const { return progressionData.Get(); }

    // The result value of the stored level of an upgrade (GameConstants turns it into the
    // effective value); nothing while no table can be read.
    [[nodiscard]] static std::optional<float> UpgradeResultValue(UpgradeType upgradeType);

    // The level number shown to the player; 1 on a fresh install.
    [[nodiscard]] static int CurrentUILevel();
    // On OnLoadNextScene: the shown number moves on, except when a bonus level is left.
    void UpdateCurrentUILevel();
    // The same at once for a level just won, called by the level manager as it saves the win; the
    // OnLoadNextScene that follows finds the level counted.
    void CountWonLevel();

    // The active enemies placed in the level, counted on first use after the level loaded (at
    // start); enemies spawned later are not among them.
    [[nodiscard]] static const std::vector<LevelEnemy>& GetCurrentLevelEnemies();
    [[nodiscard]] static int DefeatedEnemiesCount();
    // The reward of the level: on a regular level each counted enemy's reward plus the money
    // bonus, on a bonus level the wave spawner's total.
    [[nodiscard]] static int RewardForCurrentLevel();
    // Pays multiplier × the level reward: Candy on a bonus level, Money otherwise.
    static void GetRewardForCurrentLevel(int multiplier);

    // Developer operations for buttons in scene data.
    static void ResetUpgrades();
    // One more health level, free and without a maximum; reads past the table take its last step.
    static void IncreaseHealth();

protected:
    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    [[nodiscard]] static std::optional<BonusLevelTally> BonusLevel();
    void GatherLevelEnemies();

    std::vector<LevelEnemy> currentLevelEnemies;
    bool enemiesGathered_ = false;
    bool wonLevelCounted_ = false;
};

} // namespace game
