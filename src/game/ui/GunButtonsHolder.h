#pragma once

#include <optional>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/scene/Behaviour.h"
#include "engine/ui/PointerEvents.h"
#include "game/GameTypes.h"

namespace engine {
class Button;
class RectTransform;
} // namespace engine

namespace game {

class GunButton;
class Observer;

// The gun slider at the bottom of the level screen, shown while a level is played. The strip
// holds the guns of the gun table in order, then the event guns, locked ones under their lock, at
// a fixed spacing. A drag moves the strip freely and highlights the gun nearest the centre; on
// release that gun (the nearest unlocked one) is selected and the strip glides to centre it. A tap
// on a gun or an arrow selects that gun and glides too. Guns grow towards the centre.
//
// Scene data with more buttons than there are guns is logged and the spare buttons are hidden.
class GunButtonsHolder : public engine::Behaviour, public engine::IBeginDragHandler, public engine::IDragHandler, public engine::IEndDragHandler {
public:
    // Strip units between two neighbouring buttons.
    static constexpr float kDistanceBtwnButtons = 200.0f;
    // Button scale by distance from the centre: largest within kNearDistance, shrinking linearly
    // to the smallest at kFarDistance and beyond.
    static constexpr float kLargestScale = 1.2f;
    static constexpr float kSmallestScale = 0.7f;
    static constexpr float kNearDistance = 10.0f;
    static constexpr float kFarDistance = 150.0f;
    // The share of the remaining distance the glide covers per second (clamped to all of it).
    static constexpr float kGlideRate = 15.0f;
    // Real seconds after a drag during which the nearest gun stays highlighted.
    static constexpr float kSearchAfterDragSeconds = 1.0f;

    // Data
    engine::Ref<engine::Button> leftArrow;
    engine::Ref<engine::Button> rightArrow;
    std::vector<engine::Ref<GunButton>> gunButtons;
    // The moving strip the buttons sit on; the centre mark is optional (the strip's rest
    // position, x 0, without one).
    engine::Ref<engine::RectTransform> scrollPanel;
    engine::Ref<engine::RectTransform> center;

    [[nodiscard]] static float ButtonScale(float distanceToCenter);

    // Gives every button its gun and lock; the buttons that got one become the strip.
    void InitializeButtons();
    // Marks the gun's button selected, centres it and shows the arrows that lead somewhere.
    void UpdateButtons(GunType selectedGun);
    // The nearest gun in that direction that is not locked is pressed; nothing past the ends.
    void SwitchGunByArrow(int direction);
    // A choice made off the strip (the shop's gun tab) takes the path of a press on the gun's
    // button: stored as the selection, raised, highlighted and glided to. Before the level starts
    // the strip is filled from the store first. False when the gun has no unlocked button.
    bool SelectGun(GunType gunType);
    // Bonus levels: only the lent gun stays, without arrows, for the rest of the scene (also
    // when it is asked before the level starts and fills the strip).
    void DisableAllButtonsExcept(GunType gunType);

    void StartDrag();
    // Moves the strip by this many strip units.
    void DragBy(float stripUnits);
    // Selects the nearest unlocked gun; the nearest stays highlighted a second longer.
    void StopDrag();
    void OnBeginDrag(const engine::PointerEventData& pointer) override;
    void OnDrag(const engine::PointerEventData& pointer) override;
    void OnEndDrag(const engine::PointerEventData& pointer) override;
    [[nodiscard]] bool Dragging() const { return dragging_; }

    // The strip's button of the gun; nothing when the gun has none or it is hidden.
    [[nodiscard]] GunButton* ShownButtonOf(GunType gunType) const;
    [[nodiscard]] const std::vector<engine::Ref<GunButton>>& Buttons() const { return buttons_; }
    [[nodiscard]] int NearestButtonIndex() const { return nearestButtonIndex_; }

protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    void OnStartGame();
    void Hide();
    void PressLeft() { SwitchGunByArrow(-1); }
    void PressRight() { SwitchGunByArrow(1); }
    void PlaceButtons();
    // The strip x that centres button `index`.
    [[nodiscard]] float StripTarget(int index) const;
    [[nodiscard]] float CenterX() const;
    // Strip units per screen pixel, from the strip's laid-out size.
    [[nodiscard]] float UnitsPerPixel() const;
    // The shown button nearest the centre; unlocked ones only when asked.
    [[nodiscard]] int NearestToCenter(bool unlockedOnly) const;
    void Highlight(int index);
    void SnapStrip();
    engine::Sequence EndSearchLater();

    std::vector<engine::Ref<GunButton>> buttons_;
    engine::Ref<Observer> hub_;
    int nearestButtonIndex_ = 0;
    std::optional<GunType> onlyGun_;
    bool dragging_ = false;
    bool searchNearestButton_ = false;
    engine::SequenceHandle endSearch_;
};

} // namespace game
