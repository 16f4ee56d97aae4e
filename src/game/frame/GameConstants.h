#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include <glm/glm.hpp>

#include "game/frame/Singleton.h"
#include "game/progression/UpgradeType.h"

namespace game {

// The game's shared constants: preference keys, pool tags, object tags, the ground layer, scene
// names, localisation keys and tutorial names; and the stored level of each player upgrade.
class GameConstants : public Singleton<GameConstants> {
public:
    // Preference keys; their defaults are in the key table, and every int read goes through
    // PreferenceKeys::Read
    static constexpr std::string_view PrefsAppLaunchesCount = "AppLaunchesCount";
    static constexpr std::string_view PrefsLastDailyRewardDate = "LastDailyRewardDate";
    static constexpr std::string_view PrefsDailyRewardIsShowedToday = "DailyRewardIsShowedToday";
    static constexpr std::string_view PrefsCurrentScene = "currentLevel";
    static constexpr std::string_view PrefsIsLevelCirclePassed = "circleLevelPassed";
    static constexpr std::string_view PrefsNextBonusLevel = "NextBonusLevel";
    static constexpr std::string_view PrefsCurrentUILevel = "currentUILevel";
    static constexpr std::string_view PrefsGlobalProgressFirstLevel = "GlobalProgressFirstLevel";
    static constexpr std::string_view PrefsGlobalProgressFirstUILevel = "GlobalProgressFirstUILevel";
    static constexpr std::string_view PrefsGlobalProgressCurrentLevel = "GlobalProgressCurrentLevel";
    static constexpr std::string_view PrefsNextGunProgress = "NextGunProgress";
    static constexpr std::string_view PrefsNextHandSkinProgress = "NextHandSkinProgress";
    static constexpr std::string_view PrefsCurrentTrialGun = "CurrentTrialGun";
    static constexpr std::string_view PrefsNextNewGun = "NextNewGun";
    static constexpr std::string_view PrefsLastSelectedHandSkin = "LastSelectedHandSkin";
    static constexpr std::string_view PrefsLastSelectedGun = "LastSelectedGun";
    static constexpr std::string_view PrefsCurrentPaletteIndex = "CurrentPaletteIndex";
    static constexpr std::string_view PrefsNextPaletteProgress = "NextPaletteProgress";
    static constexpr std::string_view PrefsDamageMultiplierUpgradeLevel = "DamageMultiplierUpgradeLevel";
    static constexpr std::string_view PrefsMoneyBonusUpgradeLevel = "MoneyBonusUpgradeLevel";
    static constexpr std::string_view PrefsPlayerHealthUpgradeLevel = "PlayerHealthUpgradeLevel";
    static constexpr std::string_view PrefsSoundsEnabled = "SoundsEnabled";
    static constexpr std::string_view PrefsHapticEnabled = "HapticEnabled";

    // Pool tags
    static constexpr std::string_view PoolFireBallGunBullet = "FireBallGunBullet";
    static constexpr std::string_view PoolCoinUI = "CoinUI";
    static constexpr std::string_view PoolFireShot = "FireShot";
    static constexpr std::string_view PoisonFireShot = "PoisonShot";
    static constexpr std::string_view IceFireShot = "IceShot";
    static constexpr std::string_view PoolLightningShot = "LightningShot";
    static constexpr std::string_view PoolTelekinesisShot = "TelekinesisShot";
    static constexpr std::string_view PoolInflationShot = "InflationShot";
    static constexpr std::string_view PoolWaterShot = "WaterShot";
    static constexpr std::string_view PoolBlackHoleShot = "BlackHoleShot";
    static constexpr std::string_view PoolStoneShot = "StoneShot";
    static constexpr std::string_view PoolPolymorphShot = "PolymorphShot";
    static constexpr std::string_view PoolValentineShot = "ValentineShot";
    static constexpr std::string_view PoolBullet = "Bullet";
    static constexpr std::string_view PoolExplosion = "Explosion";
    static constexpr std::string_view PoolWaterExplosion = "WaterExplosion";
    static constexpr std::string_view PoolStoneExplosion = "StoneExplosion";
    static constexpr std::string_view PoolConfetti = "Confetti";
    static constexpr std::string_view PoolRobot_Breakable = "Robot_Breakable";
    static constexpr std::string_view PoolAudioSource = "AudioSource";
    static constexpr std::string_view PoolFirework = "Firework";
    static constexpr std::string_view PoolCityCell = "CityCell";

    // Object tags, layer, scenes
    static constexpr std::string_view TagPlayer = "Player";
    static constexpr std::string_view TagTelekinesisShot = "TelekinesisShot";
    static constexpr int DefaultMoney = 0;
    static constexpr int LayerGround = 8;
    static constexpr std::uint32_t LayerGroundMask = 1u << LayerGround;
    static constexpr std::string_view PreloadSceneName = "0Preload";
    static constexpr std::string_view MetaGameSceneName = "MetaGame";

    // Localisation keys and tutorial names
    static constexpr std::string_view LK_SettingsOn = "Settings.On";
    static constexpr std::string_view LK_SettingsOff = "Settings.Off";
    static constexpr std::string_view LK_StoreUnlockAtLevel = "Store.UnlockAtLevel";
    static constexpr std::string_view LK_UpgradeLevel = "Upgrade.Level";
    static constexpr std::string_view LK_UpgradeMaxLevel = "Upgrade.MaxLevel";
    static constexpr std::string_view TapTutorialName = "TutorialHand_TAP-TO-SHOOT";
    static constexpr std::string_view HoldTutorialName = "TutorialHand_DRAG-TO-ATTACK";

    // The stored level of an upgrade (0 when never written). Any type but the three throws
    // std::invalid_argument("There is no default value.") and stores nothing.
    [[nodiscard]] static int GetUpgradeLevelOf(UpgradeType upgradeType);
    static void SetUpgradeLevelOf(UpgradeType upgradeType, int levelToSet);

    // The drift of lifted enemies and props: straight up at 100..299, a spin of 2..4 about a
    // random axis.
    [[nodiscard]] glm::vec3 RndUpVelocity() const;
    [[nodiscard]] glm::vec3 RndAngularVelocity() const;

    // The effective upgrade values: the result value of the table step at the stored level, read
    // from the upgrade tables of PlayerProgress. A stored level past the table reads its last step
    // (the stored value stays); without a table the neutral value is used: multiplier 1, bonus 0,
    // health 2. Bonus and health drop the fraction; health is at least 2.
    [[nodiscard]] static float DamageMultiplier();
    [[nodiscard]] static int MoneyBonus();
    [[nodiscard]] static int PlayerHealth();

private:
    [[nodiscard]] static std::string_view UpgradeKey(UpgradeType upgradeType);
};

} // namespace game
