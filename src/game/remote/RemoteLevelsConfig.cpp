/*
 * Serves level parameters from the set of the variant in force. Awake publishes the object and
 * copies the asset's sets into a map; after that the static queries read that map through
 * CurrentParams and pass the number through Usable. Switching changes only the variant, so the
 * next query sees the other set, while values already handed out stay as they were.
 */
#include "game/remote/RemoteLevelsConfig.h"

#include <cmath>

#include "engine/core/Log.h"
#include "engine/data/TypeRegistry.h"
#include "engine/scene/SceneManager.h"

namespace game {

ENGINE_COMPONENT(RemoteLevelsConfig) { type.Field("levelsConfigData", &RemoteLevelsConfig::levelsConfigData); }

void RemoteLevelsConfig::Awake()
{
    // The static queries and the switch reach the object through this reference; the latest one to
    // awake is the one they use.
    instance = engine::Ref<RemoteLevelsConfig>(this);
    engine::SceneManager::DontDestroyOnLoad(gameObject());
    FillDictionary();
}

void RemoteLevelsConfig::FillDictionary()
{
    const LevelsConfigData* data = levelsConfigData.Get();
    if (data == nullptr) {
        engine::Log::Error("RemoteLevelsConfig '{}' has no levelsConfigData; levels keep their scene values", gameObject().name());
        return;
    }
    // emplace leaves an existing entry untouched and returns false in second, which is how a
    // duplicate variant is noticed. The map holds copies, so later changes to the asset do not
    // reach it.
    for (const LevelsConfigParams& params : data->configParams)
        if (!configParamsDictionary.emplace(params.levelsVariant, params).second)
            engine::Log::Error("{}: configParams holds {} twice; the first set is used", data->assetPath(), engine::EnumName(params.levelsVariant));
}

void RemoteLevelsConfig::SwitchLevelsConfig()
{
    RemoteLevelsConfig* config = instance.Get();
    if (config == nullptr) {
        engine::Log::Error("RemoteLevelsConfig: no configuration object to switch");
        return;
    }
    config->currentLevelsVariant = config->currentLevelsVariant == LevelsVariant::Regular ? LevelsVariant::Short : LevelsVariant::Regular;
    engine::Log::Info("Levels config switched to {}", engine::EnumName(config->currentLevelsVariant));
}

// The returned pointer refers into the configuration object's map, so it should be used at once
// and not stored.
const LevelsConfigParams* RemoteLevelsConfig::CurrentParams()
{
    const RemoteLevelsConfig* config = instance.Get();
    if (config == nullptr)
        return nullptr;
    const auto& sets = config->configParamsDictionary;
    if (const auto it = sets.find(config->currentLevelsVariant); it != sets.end())
        return &it->second;
    // The variant itself stays unchanged, so this warning comes with each query until the set
    // exists or the variant is switched.
    engine::Log::Warning("RemoteLevelsConfig: no parameter set for {}; using Regular", engine::EnumName(config->currentLevelsVariant));
    if (const auto it = sets.find(LevelsVariant::Regular); it != sets.end())
        return &it->second;
    return nullptr;
}

// Takes a pointer to member so that the queries share one check; the name serves only the log.
std::optional<float> RemoteLevelsConfig::Usable(float LevelsConfigParams::*value, const char* name)
{
    const LevelsConfigParams* params = CurrentParams();
    if (params == nullptr)
        return std::nullopt;
    const float number = params->*value;
    // Both tests are needed: NaN compares false with <= 0, and positive infinity is greater than
    // 0. A speed of 0 is rejected, 0.5 passes.
    if (!std::isfinite(number) || number <= 0) {
        // Names the variant of the set actually read, which is Regular after a fallback.
        engine::Log::Error("RemoteLevelsConfig: {} of {} is {}, not a positive number; the scene value is kept", name,
                           engine::EnumName(params->levelsVariant), number);
        return std::nullopt;
    }
    return number;
}

std::optional<float> RemoteLevelsConfig::SimpleEnemyHealth() { return Usable(&LevelsConfigParams::simpleEnemiesHealth, "simpleEnemiesHealth"); }

std::optional<float> RemoteLevelsConfig::FatEnemyHealth() { return Usable(&LevelsConfigParams::fatEnemiesHealth, "fatEnemiesHealth"); }

std::optional<float> RemoteLevelsConfig::PlayersSpeed() { return Usable(&LevelsConfigParams::playersSpeed, "playersSpeed"); }

} // namespace game
