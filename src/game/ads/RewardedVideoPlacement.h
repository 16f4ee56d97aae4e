#pragma once

#include "engine/data/EnumNames.h"

namespace game {

// Where a rewarded video was asked for. The member names are the placement names the ad network
// receives, so they are part of the network's reports and never renamed.
enum class RewardedVideoPlacement {
    End_Level_Winnings = 0,
    Element_Progression = 1,
    Unlock_Element = 2,
    Shop_Element = 3,
    Shop_Coins = 4,
    Attack_Upgrade = 5,
    Health_Upgrade = 6,
    Coin_Upgrade = 7,
    BonusLevelPlay = 8,
    MetaGameBuild = 9,
    RewardedChestsPanel_GetKeys = 10,
};

} // namespace game

ENGINE_ENUM_NAMES(game::RewardedVideoPlacement,
                  {{game::RewardedVideoPlacement::End_Level_Winnings, "End_Level_Winnings"},
                   {game::RewardedVideoPlacement::Element_Progression, "Element_Progression"},
                   {game::RewardedVideoPlacement::Unlock_Element, "Unlock_Element"},
                   {game::RewardedVideoPlacement::Shop_Element, "Shop_Element"},
                   {game::RewardedVideoPlacement::Shop_Coins, "Shop_Coins"},
                   {game::RewardedVideoPlacement::Attack_Upgrade, "Attack_Upgrade"},
                   {game::RewardedVideoPlacement::Health_Upgrade, "Health_Upgrade"},
                   {game::RewardedVideoPlacement::Coin_Upgrade, "Coin_Upgrade"},
                   {game::RewardedVideoPlacement::BonusLevelPlay, "BonusLevelPlay"},
                   {game::RewardedVideoPlacement::MetaGameBuild, "MetaGameBuild"},
                   {game::RewardedVideoPlacement::RewardedChestsPanel_GetKeys, "RewardedChestsPanel_GetKeys"}});
