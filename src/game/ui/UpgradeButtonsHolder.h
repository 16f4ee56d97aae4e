#pragma once

#include <vector>

#include "engine/core/Ref.h"
#include "engine/scene/Behaviour.h"

namespace game {

class Observer;
class UpgradeButton;

// The three upgrade buttons of the main screen. They are not offered on the first level and go
// when the level starts. An upgrade refreshes every button, since a paid step changes the
// balance the others compare with.
class UpgradeButtonsHolder : public engine::Behaviour {
public:
    // Data
    std::vector<engine::Ref<UpgradeButton>> upgradeButtons;

    // Raises OnUpgradeButtonClicked, then refreshes every button.
    void UpdateButtons();

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void Hide();

    engine::Ref<Observer> hub_;
};

} // namespace game
