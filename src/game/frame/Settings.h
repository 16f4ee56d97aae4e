#pragma once

#include "engine/core/Ref.h"
#include "engine/math/Math.h"
#include "engine/scene/Behaviour.h"

namespace engine {
class Button;
class GameObject;
class Text;
} // namespace engine

namespace game {

class Observer;

// The settings window: sound and vibration switches, stored in the preference store and read
// wherever a sound source is enabled or a vibration is requested. Open, the window freezes the
// game; closed, the game runs at normal speed.
class Settings : public engine::Behaviour {
public:
    // A setting is on exactly when its stored value is 1; an absent key reads 1.
    [[nodiscard]] static bool IsSoundsEnabled();
    [[nodiscard]] static bool IsHapticEnabled();

    // For the window's buttons.
    void OpenSettings();
    void CloseSettings();
    void CheckSound();
    void CheckHaptic();

    // Data
    engine::Ref<engine::GameObject> field; // the panel, shown while the window is open
    engine::Ref<engine::Button> soundButton;
    engine::Ref<engine::Text> soundText;
    engine::Ref<engine::Button> hapticButton;
    engine::Ref<engine::Text> hapticText;
    engine::Color onColor{0.3f, 0.85f, 0.35f, 1.0f};
    engine::Color offColor{0.85f, 0.3f, 0.3f, 1.0f};
    engine::Ref<engine::Button> privacySettings; // opens the publisher's privacy screen
    engine::Ref<engine::Button> dataSettings;    // asks for tracking authorisation, where needed
    engine::Ref<engine::Button> openButton;
    engine::Ref<engine::Button> closeButton;

    // The window's place among its siblings when it was created.
    [[nodiscard]] int originOrder() const { return originOrder_; }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void WireButtons();
    void RefreshButtons();
    void HideOnWin();

    engine::Ref<Observer> hub_;
    int originOrder_ = 0;
};

} // namespace game
