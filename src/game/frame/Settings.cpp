/*
 * Keeps two switches in the preference store and shows them on a panel that freezes the game while
 * open. Awake remembers the sibling position, draws the switches, wires the buttons and subscribes
 * to the win event; OnDestroy gives up the freeze and the subscription. A press on a switch writes
 * the store through Toggle, and RefreshButtons then reads it back, so the class keeps no copy of
 * either setting.
 */
#include "game/frame/Settings.h"

#include "game/frame/GamePause.h"
#include "engine/localization/Localization.h"
#include "engine/data/TypeRegistry.h"
#include "engine/scene/GameObject.h"
#include "engine/storage/Prefs.h"
#include "engine/ui/BackKey.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/frame/GameConstants.h"
#include "game/frame/Observer.h"
#include "game/frame/PreferenceKeys.h"
#include "platform/Services.h"

namespace game {

ENGINE_COMPONENT(Settings)
{
    type.Field("field", &Settings::field)
        .Field("soundButton", &Settings::soundButton)
        .Field("soundText", &Settings::soundText)
        .Field("hapticButton", &Settings::hapticButton)
        .Field("hapticText", &Settings::hapticText)
        .Field("onColor", &Settings::onColor)
        .Field("offColor", &Settings::offColor)
        .Field("privacySettings", &Settings::privacySettings)
        .Field("dataSettings", &Settings::dataSettings)
        .Field("openButton", &Settings::openButton)
        .Field("closeButton", &Settings::closeButton);
}

namespace {

bool IsOn(std::string_view key) { return PreferenceKeys::Read(key) == 1; }

// Since an absent key reads 1, the first press on a fresh store writes 0; a stored value other
// than 1 counts as off and is turned to 1.
void Toggle(std::string_view key) { engine::Prefs::SetInt(key, IsOn(key) ? 0 : 1); }

void ShowSetting(engine::Button* button, engine::Text* label, bool on, engine::Color onColor, engine::Color offColor)
{
    // Button and label are checked apart, so a window with only one of them still shows the
    // setting.
    if (button != nullptr)
        if (auto* image = button->GetComponent<engine::Image>())
            image->SetColor(on ? onColor : offColor);
    if (label != nullptr)
        label->SetText(engine::Localization::Get(on ? GameConstants::LK_SettingsOn : GameConstants::LK_SettingsOff));
}

void OnClick(const engine::Ref<engine::Button>& button, Settings* settings, void (Settings::*handler)())
{
    if (engine::Button* pressed = button.Get())
        pressed->onClick().Add(settings, handler);
}

} // namespace

bool Settings::IsSoundsEnabled() { return IsOn(GameConstants::PrefsSoundsEnabled); }

bool Settings::IsHapticEnabled() { return IsOn(GameConstants::PrefsHapticEnabled); }

void Settings::Awake()
{
    // Must be read before OpenSettings moves the window to the end; CloseSettings puts it back at
    // this index.
    originOrder_ = transform().GetSiblingIndex();
    RefreshButtons();
    WireButtons();
    engine::BackKey::Add(field, {closeButton});
    hub_ = Observer::Instance();
    if (Observer* hub = hub_.Get())
        hub->OnWinLevel.Add(this, &Settings::HideOnWin);
}

void Settings::OnDestroy()
{
    // A window destroyed while open would otherwise leave its freeze held.
    GamePause::Release(*this, PauseKind::Freeze);
    // The observer may be gone first, so the reference kept by Awake is checked again.
    if (Observer* hub = hub_.Get())
        hub->OnWinLevel.Remove(this, &Settings::HideOnWin);
}

void Settings::HideOnWin() { gameObject().SetActive(false); }

void Settings::OpenSettings()
{
    if (Observer* hub = hub_.Get())
        hub->OnNeedDisableCrossPromo.Raise();
    transform().SetAsLastSibling();
    if (engine::GameObject* panel = field.Get())
        panel->SetActive(true);
    GamePause::Hold(*this, PauseKind::Freeze);
}

void Settings::CloseSettings()
{
    if (Observer* hub = hub_.Get())
        hub->OnNeedEnableCrossPromo.Raise();
    transform().SetSiblingIndex(originOrder_);
    if (engine::GameObject* panel = field.Get())
        panel->SetActive(false);
    GamePause::Release(*this, PauseKind::Freeze);
}

void Settings::CheckSound()
{
    Toggle(GameConstants::PrefsSoundsEnabled);
    RefreshButtons();
    // Listeners are told after the store is written, so a handler that asks IsSoundsEnabled gets
    // the new value.
    if (Observer* hub = hub_.Get())
        hub->OnSoundsSettingsChanged.Raise();
}

// No event is raised here: VibrationPlayer asks IsHapticEnabled at every request, so the next one
// already follows the new value.
void Settings::CheckHaptic()
{
    Toggle(GameConstants::PrefsHapticEnabled);
    RefreshButtons();
}

void Settings::WireButtons()
{
    OnClick(soundButton, this, &Settings::CheckSound);
    OnClick(hapticButton, this, &Settings::CheckHaptic);
    OnClick(openButton, this, &Settings::OpenSettings);
    OnClick(closeButton, this, &Settings::CloseSettings);
    if (engine::Button* privacy = privacySettings.Get())
        privacy->onClick().Add([] { platform::Services::Publisher().OpenPrivacyScreen(); }, this);
    if (engine::Button* data = dataSettings.Get()) {
        // Asked once, while the window awakes; where no authorisation is needed the button is
        // hidden and gets no handler.
        const bool required = platform::Services::Publisher().IsTrackingAuthorizationRequired();
        data->gameObject().SetActive(required);
        if (required)
            data->onClick().Add([] { platform::Services::Publisher().RequestTrackingAuthorization(); }, this);
    }
}

void Settings::RefreshButtons()
{
    ShowSetting(soundButton.Get(), soundText.Get(), IsSoundsEnabled(), onColor, offColor);
    ShowSetting(hapticButton.Get(), hapticText.Get(), IsHapticEnabled(), onColor, offColor);
}

} // namespace game
