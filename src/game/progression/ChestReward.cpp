/*
 * Registers the fields of the money, skin and gun reward records under text names, which lets the
 * type registry reach them by name.
 */
#include "game/progression/ChestReward.h"

#include "engine/data/TypeRegistry.h"

namespace game {

ENGINE_RECORD(MoneyChestReward) { type.Field("amount", &MoneyChestReward::amount); }

ENGINE_RECORD(SkinChestReward) { type.Field("skinType", &SkinChestReward::skinType).Field("icon", &SkinChestReward::icon); }

ENGINE_RECORD(GunChestReward)
{
    type.Field("chestNumberToGet", &GunChestReward::chestNumberToGet).Field("gunType", &GunChestReward::gunType).Field("icon", &GunChestReward::icon);
}

} // namespace game
