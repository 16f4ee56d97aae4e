#pragma once

#include <string>
#include <variant>

#include "engine/data/EnumNames.h"
#include "game/GameTypes.h"

namespace game {

enum class ChestRewardType { Money = 0, Skin = 1, Gun = 2 };

// The three kinds of what a chest holds; the dictionary's tables are lists of them.
struct MoneyChestReward {
    int amount = 0; // Money
};

struct SkinChestReward {
    HandsSkin skinType = HandsSkin::Standard;
    std::string icon;
};

struct GunChestReward {
    int chestNumberToGet = 0; // the chest number, counted over every chest ever opened, that gives this gun
    GunType gunType = GunType::FireGun;
    std::string icon;
};

// What one opened chest gives: exactly one of the kinds.
using ChestReward = std::variant<MoneyChestReward, SkinChestReward, GunChestReward>;

[[nodiscard]] inline ChestRewardType RewardType(const ChestReward& reward) { return static_cast<ChestRewardType>(reward.index()); }

} // namespace game

ENGINE_ENUM_NAMES(game::ChestRewardType,
                  {{game::ChestRewardType::Money, "Money"}, {game::ChestRewardType::Skin, "Skin"}, {game::ChestRewardType::Gun, "Gun"}});
