/*
 * Decides what a chest holds from its number, the scene's three reward tables and what the player
 * already owns. GetRewardByChestNumber asks for a gun, then a skin, then draws money, and each
 * empty answer passes control to the next step. Nothing is unlocked or paid here; the caller gets
 * a description of the reward. Awake checks the tables and logs what is wrong but changes nothing,
 * so the drawing methods handle bad entries themselves.
 */
#include "game/progression/ChestsRewardDictionary.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/data/TypeRegistry.h"
#include "engine/scene/GameObject.h"
#include "game/progression/GunProgress.h"
#include "game/progression/HandsSkinProgress.h"

namespace game {

ENGINE_COMPONENT(ChestsRewardDictionary)
{
    type.Field("moneyRewards", &ChestsRewardDictionary::moneyRewards)
        .Field("gunRewards", &ChestsRewardDictionary::gunRewards)
        .Field("skinRewards", &ChestsRewardDictionary::skinRewards);
}

namespace {

// Every skin but Standard (owned from the start) and None can be locked, so a chest may give it.
constexpr HandsSkin kFirstLockableSkin = HandsSkin::Beast;
// Awake walks the enum numbers from the first to this one, so a lockable skin numbered outside
// that range would not be checked.
constexpr HandsSkin kLastLockableSkin = HandsSkin::Tanos;

} // namespace

void ChestsRewardDictionary::Awake()
{
    const std::string& owner = gameObject().name();
    if (moneyRewards.empty())
        engine::Log::Error("ChestsRewardDictionary on '{}': moneyRewards is empty; chests without a gun or skin give 0", owner);
    for (const MoneyChestReward& reward : moneyRewards)
        if (reward.amount < 0)
            engine::Log::Error("ChestsRewardDictionary on '{}': a money reward of {} is negative; it gives 0", owner, reward.amount);
    for (const GunChestReward& reward : gunRewards)
        if (reward.chestNumberToGet < 1)
            engine::Log::Error("ChestsRewardDictionary on '{}': gun {} is scheduled for chest {}, which never opens", owner,
                               engine::EnumName(reward.gunType), reward.chestNumberToGet);
    for (int skin = static_cast<int>(kFirstLockableSkin); skin <= static_cast<int>(kLastLockableSkin); ++skin) {
        // Compares numbers because the loop counts in int; duplicate entries for a skin pass this
        // check.
        const auto covers = [skin](const SkinChestReward& reward) { return static_cast<int>(reward.skinType) == skin; };
        if (std::none_of(skinRewards.begin(), skinRewards.end(), covers))
            engine::Log::Error("ChestsRewardDictionary on '{}': skinRewards has no entry for {}; no chest gives it", owner,
                               engine::EnumName(static_cast<HandsSkin>(skin)));
    }
}

ChestReward ChestsRewardDictionary::GetRewardByChestNumber(int chestNumber) const
{
    // The gun comes first, so on a chest number that suits both a gun and a skin the gun wins, and
    // the skin draw for that number does not happen.
    if (std::optional<GunChestReward> gun = IsTimeToGetGun(chestNumber))
        return *gun;
    if (std::optional<SkinChestReward> skin = IsTimeToGetSkin(chestNumber))
        return *skin;
    return RandomMoneyReward();
}

std::optional<GunChestReward> ChestsRewardDictionary::IsTimeToGetGun(int chestNumber) const
{
    const auto scheduled = std::find_if(gunRewards.begin(), gunRewards.end(),
                                        [chestNumber](const GunChestReward& reward) { return reward.chestNumberToGet == chestNumber; });
    // Just the first entry for the number is looked at. If two guns share a number and the first
    // is already unlocked, the second is not tried.
    if (scheduled == gunRewards.end() || GunProgress::IsGunUnlockedToUse(scheduled->gunType))
        return std::nullopt;
    return *scheduled;
}

std::optional<SkinChestReward> ChestsRewardDictionary::IsTimeToGetSkin(int chestNumber) const
{
    // Chest 12 is in the list and goes on to the skin draw; chest 13 is not and ends up with
    // money.
    if (std::find(SkinChestNumbers.begin(), SkinChestNumbers.end(), chestNumber) == SkinChestNumbers.end())
        return std::nullopt;
    return GetRandomLockedSkin();
}

std::optional<SkinChestReward> ChestsRewardDictionary::GetRandomLockedSkin() const
{
    // Drawing among the locked entries only gives each the chance a redraw-until-locked would,
    // and ends even when the table lacks the skins that are still locked.
    std::vector<const SkinChestReward*> locked;
    // The pointers refer into skinRewards, which does not change during the call; the chosen entry
    // is copied on return. A skin listed twice has twice the chance.
    for (const SkinChestReward& reward : skinRewards)
        if (reward.skinType != HandsSkin::None && !HandsSkinProgress::IsHandsSkinUnlockedToUse(reward.skinType))
            locked.push_back(&reward);
    if (locked.empty())
        return std::nullopt;
    // The index must stay below the size, so three locked entries are drawn with 0, 1 or 2.
    return *locked[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(locked.size())))];
}

MoneyChestReward ChestsRewardDictionary::RandomMoneyReward() const
{
    // There must be at least one entry before an index is drawn below.
    if (moneyRewards.empty())
        return MoneyChestReward{0};
    const MoneyChestReward drawn = moneyRewards[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(moneyRewards.size())))];
    // A drawn amount of -50 becomes 0, so a chest cannot take money away.
    return MoneyChestReward{std::max(0, drawn.amount)};
}

} // namespace game
