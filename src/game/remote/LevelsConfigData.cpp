/*
 * Registers the level tuning record and the asset that holds a list of them, so that both can be
 * filled from data by these field names.
 */
#include "game/remote/LevelsConfigData.h"

#include "engine/data/TypeRegistry.h"

namespace game {

ENGINE_RECORD(LevelsConfigParams)
{
    type.Field("levelsVariant", &LevelsConfigParams::levelsVariant)
        .Field("simpleEnemiesHealth", &LevelsConfigParams::simpleEnemiesHealth)
        .Field("fatEnemiesHealth", &LevelsConfigParams::fatEnemiesHealth)
        .Field("playersSpeed", &LevelsConfigParams::playersSpeed);
}

ENGINE_ASSET(LevelsConfigData) { type.Field("Key", &LevelsConfigData::Key).Field("configParams", &LevelsConfigData::configParams); }

} // namespace game
