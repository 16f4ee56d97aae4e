#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/core/Ref.h"
#include "engine/scene/Behaviour.h"
#include "engine/sequence/Sequence.h"

namespace engine {
class Button;
class GameObject;
class InputField;
} // namespace engine

namespace game {

// The testers' hidden window: seven quick taps on a hidden control show a masked field for the
// access code (a build setting); the right code opens a panel that unlocks every gun, adds three
// chest keys, wipes the saved data, switches the remote logger and switches remote
// configurations by hand or gives them back to the server.
//
// The typed code is never logged, shown or kept once checked. A wrong complete code clears the
// field and ignores it for a second; after kMaxWrongCodes the field goes away for the rest of the
// run, in every scene. A build without the window (DevtoolsSettings) ignores the taps.
class DevelopWindow : public engine::Behaviour {
public:
    static constexpr int kTapsToShowCode = 7;
    static constexpr float kTapResetSeconds = 1.0f;
    static constexpr float kWrongCodePauseSeconds = 1.0f;
    static constexpr int kMaxWrongCodes = 5;

    // Bound in the scene to the hidden control.
    void IncreaseEnableProgress();

    // The window's actions, as its buttons run them.
    void UnlockAllGuns();
    void Add3Keys();
    void SwitchRemoteLogger();
    void ClearSavedData();
    void SwitchConfigManual();
    void GetConfigFromServer();
    // Puts the next remote configuration under the two configuration buttons.
    void NextConfig();
    void Close();

    [[nodiscard]] bool IsOpen() const;
    [[nodiscard]] bool IsCodeFieldShown() const;
    [[nodiscard]] const std::string& CurrentConfigKey() const { return currentConfigKey_; }
    // The wrong codes are counted for the whole run, across scene loads; tests start afresh.
    static void ForgetWrongCodesForTests() { wrongCodes_ = 0; }

    // Data
    engine::Ref<engine::Button> hiddenControl; // its taps call IncreaseEnableProgress
    engine::Ref<engine::InputField> passwordField;
    engine::Ref<engine::GameObject> container;
    engine::Ref<engine::Button> close;
    engine::Ref<engine::Button> unlockAllGuns;
    engine::Ref<engine::Button> remoteLoggerButton;
    engine::Ref<engine::Button> getConfigFromServer;
    engine::Ref<engine::Button> switchConfigManual;
    engine::Ref<engine::Button> clearSavedData;
    engine::Ref<engine::Button> add3keys;
    engine::Ref<engine::Button> nextConfig; // optional

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    [[nodiscard]] engine::Sequence ResetEnableProgress();
    void ShowCodeField();
    void CheckCode(const std::string& typed);
    void Open();
    void RefreshLoggerButton();
    void RefreshConfigButtons();

    engine::SequenceHandle resetEnableProgress_;
    int enableWindowProgress_ = 0;
    bool checkingCode_ = false;
    static inline int wrongCodes_ = 0;
    double ignoreCodeUntil_ = 0.0; // unscaled time
    std::size_t currentConfig_ = 0;
    std::string currentConfigKey_;
};

} // namespace game
