#pragma once

#include <optional>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/math/Math.h"
#include "engine/scene/Behaviour.h"
#include "game/progression/ProgressionData.h"
#include "game/progression/UpgradeType.h"

namespace engine {
class Button;
class GameObject;
class Text;
} // namespace engine

namespace game {

// One upgrade on the main screen (damage, money bonus or health). Each visit of the main screen
// allows one step paid with Money and then one step for a rewarded video; a price the player
// cannot pay offers the video step at once. The allowance lives in the object, so it starts
// afresh with every load of the level scene.
//
// The stored level is read held to the table: a level at or past its last step shows the
// maximum-level look and offers nothing, and the stored value is left as it is. Without a table
// (no progression, or an empty one) the button shows the maximum-level look.
class UpgradeButton : public engine::Behaviour {
public:
    static constexpr engine::Color kInactiveTint{0.5f, 0.5f, 0.5f, 0.5f};

    // Data
    UpgradeType upgradeType = UpgradeType::DamageMultiplierUpgrade;
    // Buttons that act as one: they all get the same state and handlers.
    std::vector<engine::Ref<engine::Button>> buttons;
    engine::Ref<engine::Text> levelText;
    engine::Ref<engine::Text> costText;
    engine::Ref<engine::GameObject> freeText;
    engine::Ref<engine::GameObject> videoWaiter;

    engine::Event<> OnUpgraded;

    // The table of upgradeType; empty without a progression.
    [[nodiscard]] const std::vector<UpgradeProgressionStep>& UpgradeProgression() const;
    [[nodiscard]] bool IsMaxLevel(int currentLevel) const;

    // Shows the next step's level and price and the look the allowance leaves.
    void UpdateButton();
    // One step: paid with Money while the paid step is still allowed, free otherwise. The price is
    // checked at the press; when the balance no longer covers it nothing is spent or raised and
    // the button turns to its video offer.
    void Upgrade();
    // Asks for the upgrade's rewarded video; its reward grants the one free step of the visit.
    void ShowAds();

    // Looks
    void SetButtonIsMaxLevel();
    void SetButtonInactive();
    void SetButtonAsFree();

    // The price of the next step while a press pays for it with Money now; nothing when a press
    // would ask for a video or do nothing.
    [[nodiscard]] std::optional<int> PriceForCoins() const;
    [[nodiscard]] bool AlreadyUpgradedForCoins() const { return alreadyUpgradedForCoins; }
    [[nodiscard]] bool AlreadyUpgradedFree() const { return alreadyUpgradedFree; }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    // The stored level held to 0 … table length − 1.
    [[nodiscard]] int CurrentLevel() const;
    [[nodiscard]] int NextStepCost(int level) const;
    void OnVideoRewarded();
    void SetInteractable(bool interactable, engine::Color tint);

    bool alreadyUpgradedForCoins = false;
    bool alreadyUpgradedFree = false;
    // Once short of the price, the visit's paid step is gone for the scene.
    bool hasMoney = true;
};

} // namespace game
