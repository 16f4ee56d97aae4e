#pragma once

#include "engine/core/Ref.h"
#include "engine/data/Assets.h"
#include "engine/scene/Behaviour.h"

namespace engine {
class Button;
}

namespace game {

class CityStaticData;
class MetaGameStatus;
class Observer;

// The city button of a level's main screen, from the second shown level on while the city is
// switched on. It makes the run's city, shows its signs, and after a visit to the city starts the
// level at once.
class MetaGameLauncher : public engine::Behaviour {
public:
    engine::AssetRef<CityStaticData> _cityStaticData;
    engine::Ref<MetaGameStatus> _metaGameStatus;
    engine::Ref<engine::Button> _launchButton;

    // Replaces the running scene with the city.
    static void LaunchMetaGame();
    void Launch();

protected:
    void Start() override;
    void OnDestroy() override;

private:
    void UpdateStatus();
    void HideLauncher();
    void ShowLauncher();
    // The hub's own start handler must have been added first, and every object's start must have
    // run: the forced start waits one frame.
    engine::Sequence StartLevelNextFrame();

    engine::Ref<Observer> hub_;
    bool launched_ = false;
};

} // namespace game
