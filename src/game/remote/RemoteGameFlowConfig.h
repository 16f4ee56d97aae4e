#pragma once

#include <string_view>

#include "engine/core/Ref.h"
#include "engine/data/Assets.h"
#include "engine/data/EnumNames.h"
#include "game/frame/PlayableLevels.h"
#include "game/remote/RemoteVariantConfig.h"

namespace game {
enum class GameFlowConfig { Control = 0, Enviro = 1, Enviro_Enemies = 2, Enviro_Enemies_Boss = 3 };
} // namespace game

ENGINE_ENUM_NAMES(game::GameFlowConfig, {{game::GameFlowConfig::Control, "Control"},
                                         {game::GameFlowConfig::Enviro, "Enviro"},
                                         {game::GameFlowConfig::Enviro_Enemies, "Enviro_Enemies"},
                                         {game::GameFlowConfig::Enviro_Enemies_Boss, "Enviro_Enemies_Boss"}});

namespace game {

class LevelManager;

// Which level list is played. Each update hands the chosen list to the level sequencer among the
// loaded objects; a sequencer created later (in a level scene) takes it at its creation.
class RemoteGameFlowConfig : public RemoteVariantConfig<RemoteGameFlowConfig, GameFlowConfig> {
public:
    static constexpr std::string_view ConfigKey = "GameplayV2";
    static constexpr std::string_view ManualKey = "ManualGameFlowConfig";

    // One list per variant.
    engine::AssetRef<PlayableLevels> control;
    engine::AssetRef<PlayableLevels> enviro;
    engine::AssetRef<PlayableLevels> enviro_enemies;
    engine::AssetRef<PlayableLevels> enviro_enemies_boss;
    // The sequencer last handed a list; empty once it is gone.
    engine::Ref<LevelManager> levelManager;

    // The list of the current variant; the control list for a value this build does not know and
    // for a variant without a list. Nothing only while no configuration or no list exists.
    [[nodiscard]] static const PlayableLevels* CurrentConfigLevels();
    // Bonus levels are reached through a rewarded video in every variant.
    [[nodiscard]] static bool IsBonusViaRV() { return true; }

protected:
    void Awake() override;
    void OnDestroy() override;
    void AfterUpdate() override;

private:
    [[nodiscard]] const PlayableLevels* LevelsOf(GameFlowConfig variant) const;
};

} // namespace game
