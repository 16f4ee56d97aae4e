/*
 * Runs a hidden panel of tester actions behind a tap counter and an access code. Taps raise a
 * counter that a timer clears; enough of them show the code field, whose change event feeds the
 * check that opens the panel or counts a wrong code. The panel's buttons are wired once in Awake
 * and act on game singletons, the remote logger or the selected manual configuration. Actions that
 * change the logger or a configuration finish by refreshing their buttons, because the labels are
 * not updated anywhere else.
 */
#include "game/devtools/DevelopWindow.h"

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/data/TypeRegistry.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/storage/Prefs.h"
#include "engine/ui/BackKey.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "game/devtools/DevtoolsSettings.h"
#include "game/devtools/ManualConfigs.h"
#include "game/devtools/RemoteLogger.h"
#include "game/frame/LevelManager.h"
#include "game/frame/Observer.h"
#include "game/frame/Visibility.h"
#include "game/progression/GunProgress.h"
#include "game/progression/PlayerWallet.h"

namespace game {

ENGINE_COMPONENT(DevelopWindow)
{
    type.Field("hiddenControl", &DevelopWindow::hiddenControl)
        .Field("passwordField", &DevelopWindow::passwordField)
        .Field("container", &DevelopWindow::container)
        .Field("close", &DevelopWindow::close)
        .Field("unlockAllGuns", &DevelopWindow::unlockAllGuns)
        .Field("remoteLoggerButton", &DevelopWindow::remoteLoggerButton)
        .Field("getConfigFromServer", &DevelopWindow::getConfigFromServer)
        .Field("switchConfigManual", &DevelopWindow::switchConfigManual)
        .Field("clearSavedData", &DevelopWindow::clearSavedData)
        .Field("add3keys", &DevelopWindow::add3keys)
        .Field("nextConfig", &DevelopWindow::nextConfig);
}

namespace {

constexpr engine::Color kLoggerOnColor{0, 1, 0, 1};
constexpr engine::Color kLoggerOffColor{1, 0, 0, 1};
constexpr int kKeysPerPress = 3;

// An unset button is skipped, so a scene may leave out controls without breaking the rest of the
// wiring.
void OnClick(const engine::Ref<engine::Button>& button, DevelopWindow* window, void (DevelopWindow::*action)())
{
    if (engine::Button* found = button.Get())
        found->onClick().Add(window, action);
}

void SetLabel(const engine::Ref<engine::Button>& button, std::string text)
{
    if (engine::Button* found = button.Get())
        if (auto* label = found->GetComponentInChildren<engine::Text>(true))
            label->SetText(std::move(text));
}

} // namespace

void DevelopWindow::Awake()
{
    if (engine::InputField* field = passwordField.Get()) {
        // Masked and four characters long whatever the scene says: the code is not for onlookers.
        field->SetContentType(engine::InputContentType::Pin);
        // The limit follows the length of the configured code, so the field can always hold a
        // complete code and CheckCode sees it as soon as the last character is typed.
        field->SetCharacterLimit(static_cast<int>(DevtoolsSettings::AccessCode().size()));
        field->SetTextWithoutNotify("");
    }
    SetShown(passwordField, false);
    SetShown(container, false);
    OnClick(hiddenControl, this, &DevelopWindow::IncreaseEnableProgress);
    OnClick(close, this, &DevelopWindow::Close);
    engine::BackKey::Add(container, {close});
    OnClick(unlockAllGuns, this, &DevelopWindow::UnlockAllGuns);
    OnClick(remoteLoggerButton, this, &DevelopWindow::SwitchRemoteLogger);
    OnClick(clearSavedData, this, &DevelopWindow::ClearSavedData);
    OnClick(add3keys, this, &DevelopWindow::Add3Keys);
    OnClick(switchConfigManual, this, &DevelopWindow::SwitchConfigManual);
    OnClick(getConfigFromServer, this, &DevelopWindow::GetConfigFromServer);
    OnClick(nextConfig, this, &DevelopWindow::NextConfig);
    // Both refreshes run here so that the labels and colours match the stored state before the
    // panel is first opened.
    RefreshLoggerButton();
    RefreshConfigButtons();
}

void DevelopWindow::OnDestroy()
{
    // The handler is added only when the code field is first shown, so there is nothing to remove
    // before that.
    if (checkingCode_)
        if (engine::InputField* field = passwordField.Get())
            field->onValueChanged().Remove(this, &DevelopWindow::CheckCode);
}

void DevelopWindow::IncreaseEnableProgress()
{
    // The wrong-code count is static, so this also blocks a window created by a later scene once
    // the limit is reached.
    if (!DevtoolsSettings::IsDevelopWindowIncluded() || wrongCodes_ >= kMaxWrongCodes)
        return;
    ++enableWindowProgress_;
    if (enableWindowProgress_ >= kTapsToShowCode)
        ShowCodeField();
    // Each tap restarts the one-second timer, so the limit applies to the gap between taps and not
    // to the whole series: seven taps 0.8 seconds apart take 4.8 seconds and still count.
    StopSequence(resetEnableProgress_);
    resetEnableProgress_ = StartSequence(ResetEnableProgress());
}

engine::Sequence DevelopWindow::ResetEnableProgress()
{
    co_await engine::Wait::RealSeconds(kTapResetSeconds);
    enableWindowProgress_ = 0;
    // The timer has run out, so the handle is emptied and the next tap has no finished sequence to
    // stop.
    resetEnableProgress_ = {};
}

void DevelopWindow::ShowCodeField()
{
    SetShown(passwordField, true);
    engine::InputField* field = passwordField.Get();
    if (field == nullptr)
        return;
    field->ActivateInputField();
    // Further taps after the seventh, or a later reopening, come through here again. The flag
    // keeps CheckCode subscribed once; a second subscription would count one wrong code twice.
    if (!checkingCode_)
        field->onValueChanged().Add(this, &DevelopWindow::CheckCode);
    checkingCode_ = true;
}

// Nothing of what was typed stays in the field once it is complete, right or wrong. `typed` is
// the field's own text, so it is copied before the field is cleared.
void DevelopWindow::CheckCode(const std::string& typed)
{
    const std::string text = typed;
    engine::InputField* field = passwordField.Get();
    if (field == nullptr)
        return;
    // During the pause after a wrong code, input is wiped without being compared, so it neither
    // opens the window nor adds to the wrong codes.
    if (engine::Time::unscaledTime() < ignoreCodeUntil_) {
        field->SetTextWithoutNotify("");
        return;
    }
    const std::string_view code = DevtoolsSettings::AccessCode();
    // An incomplete code is left in the field and costs no attempt.
    if (text.size() < code.size())
        return;
    // Cleared without notification, because a normal text change would call CheckCode again from
    // inside itself.
    field->SetTextWithoutNotify("");
    if (text == code) {
        Open();
        return;
    }
    ++wrongCodes_;
    // The pause uses unscaled time, so changing the game's time scale neither shortens nor
    // stretches it.
    ignoreCodeUntil_ = engine::Time::unscaledTime() + kWrongCodePauseSeconds;
    // The fifth wrong code hides the field, and IncreaseEnableProgress then ignores the taps that
    // would bring it back.
    if (wrongCodes_ >= kMaxWrongCodes)
        SetShown(passwordField, false);
}

// Reached only from CheckCode after a match. The hub is optional: without it the panel still opens
// and no cross-promo event is raised.
void DevelopWindow::Open()
{
    SetShown(container, true);
    SetShown(passwordField, false);
    if (Observer* hub = Observer::Instance())
        hub->OnNeedDisableCrossPromo.Raise();
}

bool DevelopWindow::IsOpen() const { return container.Get() != nullptr && container.Get()->activeSelf(); }

bool DevelopWindow::IsCodeFieldShown() const { return passwordField.Get() != nullptr && passwordField.Get()->gameObject().activeSelf(); }

void DevelopWindow::Close() { SetShown(container, false); }

void DevelopWindow::UnlockAllGuns()
{
    if (GunProgress* progress = GunProgress::Instance())
        progress->UnlockAllGunsToUse();
}

// The chests' own counter adds a key the same way: the balance through the wallet, then the hub.
void DevelopWindow::Add3Keys()
{
    // Three separate one-key steps, so listeners get one event per key and can read a balance that
    // has grown by one each time. Without a hub the keys are still added.
    Observer* hub = Observer::Instance();
    for (int i = 0; i < kKeysPerPress; ++i) {
        PlayerWallet::IncreaseCurrency(Currency::Key, 1);
        if (hub != nullptr)
            hub->OnChestKeyReceived.Raise();
    }
}

void DevelopWindow::SwitchRemoteLogger()
{
    if (RemoteLogger* logger = engine::FindObjectOfType<RemoteLogger>()) {
        if (logger->IsLoggerEnabled())
            logger->DisableLogger();
        else
            logger->EnableLogger();
    }
    // Runs even when no logger was found; the button then shows OFF.
    RefreshLoggerButton();
}

// The preference store is the game's own (the platform services keep nothing in it), so every
// key is the game's and all of them go.
void DevelopWindow::ClearSavedData()
{
    // The logger goes off before the wipe because DisableLogger writes its own preference; in the
    // reverse order that value would be left in the emptied store.
    if (RemoteLogger* logger = engine::FindObjectOfType<RemoteLogger>(); logger != nullptr && logger->IsSending())
        logger->DisableLogger();
    engine::Prefs::DeleteAll();
    engine::Log::Info("Develop window - saved data cleared");
    LevelManager* levels = LevelManager::Instance();
    // Without a level manager the data is already gone, but the current scene stays loaded.
    if (levels == nullptr)
        return;
    engine::SceneManager::LoadScene(levels->NextSceneName());
}

void DevelopWindow::SwitchConfigManual()
{
    const std::vector<ManualConfig> configs = ManualConfigs();
    // The list is rebuilt on every use, so the index is wrapped to its size here as well as in
    // NextConfig.
    configs[currentConfig_ % configs.size()].switchManual();
    RefreshConfigButtons();
}

void DevelopWindow::GetConfigFromServer()
{
    const std::vector<ManualConfig> configs = ManualConfigs();
    configs[currentConfig_ % configs.size()].getFromServer();
    RefreshConfigButtons();
}

void DevelopWindow::NextConfig()
{
    // With twelve configurations, index 11 is followed by 0.
    currentConfig_ = (currentConfig_ + 1) % ManualConfigs().size();
    RefreshConfigButtons();
}

void DevelopWindow::RefreshLoggerButton()
{
    const RemoteLogger* logger = engine::FindObjectOfType<RemoteLogger>();
    // The button reflects the stored switch and not whether requests are being sent: an enabled
    // logger without a usable endpoint still shows ON.
    const bool on = logger != nullptr && logger->IsLoggerEnabled();
    if (engine::Button* button = remoteLoggerButton.Get())
        if (auto* image = button->GetComponent<engine::Image>())
            image->SetColor(on ? kLoggerOnColor : kLoggerOffColor);
    SetLabel(remoteLoggerButton, on ? "Remote Logger is ON" : "Remote Logger is OFF");
}

void DevelopWindow::RefreshConfigButtons()
{
    const std::vector<ManualConfig> configs = ManualConfigs();
    const ManualConfig& config = configs[currentConfig_ % configs.size()];
    // Copied into a member because the list it comes from ends with this call, while
    // CurrentConfigKey() hands out a reference.
    currentConfigKey_ = config.configKey;
    const bool manual = config.isManual();
    SetShown(switchConfigManual, true);
    // Giving a configuration back to the server makes sense only while it is set by hand, so this
    // button is hidden otherwise.
    SetShown(getConfigFromServer, manual);
    SetLabel(switchConfigManual, fmt::format("Switch {} config\n<color=green>Current</color> config is set {}\n<color=green>Current</color>: {}",
                                             config.configKey, manual ? "manually" : "by server", config.currentValue()));
    SetLabel(getConfigFromServer, fmt::format("Get {} config from server", config.configKey));
}

} // namespace game
