#pragma once

#include <map>
#include <optional>

#include "engine/core/Ref.h"
#include "engine/data/Assets.h"
#include "engine/scene/Behaviour.h"
#include "game/remote/LevelsConfigData.h"

namespace game {

// The level parameter set in force: Regular at start, switched by hand between Regular and
// Short; neither stored nor fetched remotely. Keeps itself across scene loads.
//
// A query answers nothing when its value cannot be used, and the caller keeps its scene value:
// no configuration object, no set for the variant and none for Regular either, or a value that
// is not a positive number (a speed divides, a health must be there to take). A variant without
// a set reads the Regular one, logged.
class RemoteLevelsConfig : public engine::Behaviour {
public:
    engine::AssetRef<LevelsConfigData> levelsConfigData;
    LevelsVariant currentLevelsVariant = LevelsVariant::Regular;
    std::map<LevelsVariant, LevelsConfigParams> configParamsDictionary;

    static void SwitchLevelsConfig();
    [[nodiscard]] static std::optional<float> SimpleEnemyHealth();
    [[nodiscard]] static std::optional<float> FatEnemyHealth();
    [[nodiscard]] static std::optional<float> PlayersSpeed();

protected:
    void Awake() override;

private:
    [[nodiscard]] static const LevelsConfigParams* CurrentParams();
    [[nodiscard]] static std::optional<float> Usable(float LevelsConfigParams::*value, const char* name);
    void FillDictionary();

    static inline engine::Ref<RemoteLevelsConfig> instance;
};

} // namespace game
