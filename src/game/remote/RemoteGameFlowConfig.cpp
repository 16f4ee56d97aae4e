/*
 * Turns the current variant into a level list and gets it to the level manager in two ways. Awake
 * installs a source that the manager can ask, and each update pushes the list to a manager already
 * loaded. Both go through CurrentConfigLevels, so they follow the same fallback to the control
 * list.
 */
#include "game/remote/RemoteGameFlowConfig.h"

#include "engine/data/TypeRegistry.h"
#include "engine/scene/Objects.h"
#include "game/frame/LevelManager.h"

namespace game {

ENGINE_COMPONENT(RemoteGameFlowConfig)
{
    RemoteGameFlowConfig::DescribeFields(type);
    type.Field("control", &RemoteGameFlowConfig::control)
        .Field("enviro", &RemoteGameFlowConfig::enviro)
        .Field("enviro_enemies", &RemoteGameFlowConfig::enviro_enemies)
        .Field("enviro_enemies_boss", &RemoteGameFlowConfig::enviro_enemies_boss);
}

void RemoteGameFlowConfig::Awake()
{
    RemoteVariantConfig::Awake();
    // The lambda captures nothing and looks up the instance at each call, so it holds no pointer
    // to this object.
    LevelManager::SetLevelListSource([] { return CurrentConfigLevels(); });
}

void RemoteGameFlowConfig::OnDestroy()
{
    // A newer configuration object may have taken over the source; only the one in force clears it.
    if (instance.Get() == this)
        LevelManager::SetLevelListSource(nullptr);
}

// Null when the variant's asset reference yields nothing; the caller decides on the fallback.
const PlayableLevels* RemoteGameFlowConfig::LevelsOf(GameFlowConfig variant) const
{
    switch (variant) {
    case GameFlowConfig::Control: return control.Get();
    case GameFlowConfig::Enviro: return enviro.Get();
    case GameFlowConfig::Enviro_Enemies: return enviro_enemies.Get();
    case GameFlowConfig::Enviro_Enemies_Boss: return enviro_enemies_boss.Get();
    }
    return nullptr;
}

const PlayableLevels* RemoteGameFlowConfig::CurrentConfigLevels()
{
    const RemoteGameFlowConfig* config = instance.Get();
    if (config == nullptr)
        return nullptr;
    // CurrentVariant has already turned unknown numbers into Control, so the error below reports
    // only a known variant whose list is missing.
    const GameFlowConfig variant = CurrentVariant();
    if (const PlayableLevels* levels = config->LevelsOf(variant))
        return levels;
    if (variant != GameFlowConfig::Control)
        engine::Log::Error("Remote config {}: '{}' has no level list for {}; playing the control list", ConfigKey, config->gameObject().name(),
                           engine::EnumName(variant));
    // Still null when the control list is missing too, so callers have to check.
    return config->control.Get();
}

void RemoteGameFlowConfig::AfterUpdate()
{
    // The base version logs a value outside the enumeration; without this call that warning would
    // be lost.
    RemoteVariantConfig::AfterUpdate();
    LevelManager* manager = engine::FindObjectOfType<LevelManager>();
    if (manager == nullptr)
        return;
    levelManager = engine::Ref<LevelManager>(manager);
    if (const PlayableLevels* levels = CurrentConfigLevels()) {
        manager->SetLevels(*levels);
        engine::Log::Info("Remote config {}: level list {} handed to '{}'", ConfigKey, levels->assetPath(), manager->gameObject().name());
    }
}

} // namespace game
