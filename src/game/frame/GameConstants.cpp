/*
 * Maps upgrade types to preference keys for their stored levels, draws random drift velocities and
 * works out the upgrade values a fight uses. Those values come from PlayerProgress as optionals,
 * and the neutral fallback is applied here when one is empty. Money bonus and health are then cut
 * to whole numbers.
 */
#include "game/frame/GameConstants.h"

#include <algorithm>
#include <stdexcept>

#include "engine/core/Random.h"
#include "engine/data/TypeRegistry.h"
#include "engine/storage/Prefs.h"
#include "game/frame/PreferenceKeys.h"
#include "game/progression/PlayerProgress.h"
#include "game/progression/Saturation.h"

namespace game {

ENGINE_COMPONENT(GameConstants) {}

std::string_view GameConstants::UpgradeKey(UpgradeType upgradeType)
{
    switch (upgradeType) {
    case UpgradeType::DamageMultiplierUpgrade: return PrefsDamageMultiplierUpgradeLevel;
    case UpgradeType::MoneyBonusUpgrade: return PrefsMoneyBonusUpgradeLevel;
    case UpgradeType::PlayerHealthUpgrade: return PrefsPlayerHealthUpgradeLevel;
    }
    // Reached by any value without a case above. The key is worked out before the preferences are
    // touched, so the throw leaves them unchanged.
    throw std::invalid_argument("There is no default value.");
}

int GameConstants::GetUpgradeLevelOf(UpgradeType upgradeType) { return PreferenceKeys::Read(UpgradeKey(upgradeType)); }

void GameConstants::SetUpgradeLevelOf(UpgradeType upgradeType, int levelToSet) { engine::Prefs::SetInt(UpgradeKey(upgradeType), levelToSet); }

glm::vec3 GameConstants::RndUpVelocity() const
{
    return glm::vec3(0, 1, 0) * static_cast<float>(engine::Random::Range(100, 300));
}

glm::vec3 GameConstants::RndAngularVelocity() const
{
    // The axis has length 1, so the factor alone sets the spin: 2, 3 or 4.
    return engine::Random::OnUnitSphere() * static_cast<float>(engine::Random::Range(2, 5));
}

namespace {

// What a fight plays with when no upgrade table can be read.
constexpr float kNeutralDamageMultiplier = 1.0f;
constexpr float kNeutralMoneyBonus = 0.0f;
constexpr int kLowestPlayerHealth = 2;

} // namespace

float GameConstants::DamageMultiplier()
{
    return PlayerProgress::UpgradeResultValue(UpgradeType::DamageMultiplierUpgrade).value_or(kNeutralDamageMultiplier);
}

int GameConstants::MoneyBonus()
{
    return WholePartToInt32(PlayerProgress::UpgradeResultValue(UpgradeType::MoneyBonusUpgrade).value_or(kNeutralMoneyBonus));
}

int GameConstants::PlayerHealth()
{
    const std::optional<float> health = PlayerProgress::UpgradeResultValue(UpgradeType::PlayerHealthUpgrade);
    // The floor also applies to table values: 1.9 is cut to 1 and raised to 2, while 3.7 gives 3.
    return std::max(kLowestPlayerHealth, health ? WholePartToInt32(*health) : kLowestPlayerHealth);
}

} // namespace game
