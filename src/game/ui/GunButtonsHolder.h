#pragma once

#include <optional>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/scene/Behaviour.h"
#include "game/GameTypes.h"

namespace engine {
class Button;
}

namespace game {

class GunButton;
class Observer;

// The gun slider at the bottom of the level screen, shown while a level is played. The strip
// holds the guns of the gun table in order, then the event guns, locked ones under their lock;
// the selected gun stands at the centre and its neighbours follow at a fixed spacing, so a tap on
// a neighbour or an arrow brings the next gun to the middle.
//
// Scene data with more buttons than there are guns is logged and the spare buttons are hidden.
class GunButtonsHolder : public engine::Behaviour {
public:
    // Strip units between two neighbouring buttons.
    static constexpr float kDistanceBtwnButtons = 200.0f;

    // Data
    engine::Ref<engine::Button> leftArrow;
    engine::Ref<engine::Button> rightArrow;
    std::vector<engine::Ref<GunButton>> gunButtons;

    // Gives every button its gun and lock; the buttons that got one become the strip.
    void InitializeButtons();
    // Marks the gun's button selected, centres it and shows the arrows that lead somewhere.
    void UpdateButtons(GunType selectedGun);
    // The nearest gun in that direction that is not locked is pressed; nothing past the ends.
    void SwitchGunByArrow(int direction);
    // Bonus levels: only the lent gun stays, without arrows, for the rest of the scene (also
    // when it is asked before the level starts and fills the strip).
    void DisableAllButtonsExcept(GunType gunType);

    // The strip's button of the gun; nothing when the gun has none or it is hidden.
    [[nodiscard]] GunButton* ShownButtonOf(GunType gunType) const;
    [[nodiscard]] const std::vector<engine::Ref<GunButton>>& Buttons() const { return buttons_; }
    [[nodiscard]] int NearestButtonIndex() const { return nearestButtonIndex_; }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void OnStartGame();
    void Hide();
    void PressLeft() { SwitchGunByArrow(-1); }
    void PressRight() { SwitchGunByArrow(1); }
    void PlaceButtons();

    std::vector<engine::Ref<GunButton>> buttons_;
    engine::Ref<Observer> hub_;
    int nearestButtonIndex_ = 0;
    std::optional<GunType> onlyGun_;
};

} // namespace game
