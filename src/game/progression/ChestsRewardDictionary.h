#pragma once

#include <array>
#include <optional>
#include <vector>

#include "game/frame/Singleton.h"
#include "game/progression/ChestReward.h"

namespace game {

// What the n-th chest ever opened holds (n from 1): the gun scheduled for n while it is not
// owned; else, on a skin chest number, a hand skin not owned yet; else money drawn from the
// money table. A gun or skin that is already owned falls through to the next rule.
//
// The tables are scene data, checked when the dictionary is created: an empty money table, a
// money amount below 0, a gun scheduled for a chest below 1 or a lockable skin without an entry
// is logged with the object's name. Chests still open: with no money entry they give 0.
class ChestsRewardDictionary : public Singleton<ChestsRewardDictionary> {
public:
    static constexpr std::array<int, 8> SkinChestNumbers = {12, 24, 30, 36, 42, 48, 54, 60};

    std::vector<MoneyChestReward> moneyRewards;
    std::vector<GunChestReward> gunRewards;
    std::vector<SkinChestReward> skinRewards;

    [[nodiscard]] ChestReward GetRewardByChestNumber(int chestNumber) const;
    [[nodiscard]] std::optional<GunChestReward> IsTimeToGetGun(int chestNumber) const;
    [[nodiscard]] std::optional<SkinChestReward> IsTimeToGetSkin(int chestNumber) const;
    // A uniform draw among the entries whose skin is not owned; nothing once every skin is.
    [[nodiscard]] std::optional<SkinChestReward> GetRandomLockedSkin() const;

protected:
    void Awake() override;

private:
    [[nodiscard]] MoneyChestReward RandomMoneyReward() const;
};

} // namespace game
