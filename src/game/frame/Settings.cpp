#include "game/frame/Settings.h"

#include "engine/core/Time.h"
#include "engine/data/TypeRegistry.h"
#include "engine/scene/GameObject.h"
#include "engine/storage/Prefs.h"
#include "game/frame/GameConstants.h"
#include "game/frame/Observer.h"
#include "game/frame/PreferenceKeys.h"

namespace game {

ENGINE_COMPONENT(Settings)
{
    type.Field("field", &Settings::field).Field("onColor", &Settings::onColor).Field("offColor", &Settings::offColor);
}

namespace {

bool IsOn(std::string_view key) { return PreferenceKeys::Read(key) == 1; }

void Toggle(std::string_view key) { engine::Prefs::SetInt(key, IsOn(key) ? 0 : 1); }

} // namespace

bool Settings::IsSoundsEnabled() { return IsOn(GameConstants::PrefsSoundsEnabled); }

bool Settings::IsHapticEnabled() { return IsOn(GameConstants::PrefsHapticEnabled); }

void Settings::Awake()
{
    originOrder_ = transform().GetSiblingIndex();
    RefreshButtons();
    hub_ = Observer::Instance();
    if (Observer* hub = hub_.Get())
        hub->OnWinLevel.Add(this, &Settings::HideOnWin);
}

void Settings::OnDestroy()
{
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
    engine::Time::SetTimeScale(0.0f);
}

void Settings::CloseSettings()
{
    if (Observer* hub = hub_.Get())
        hub->OnNeedEnableCrossPromo.Raise();
    transform().SetSiblingIndex(originOrder_);
    if (engine::GameObject* panel = field.Get())
        panel->SetActive(false);
    engine::Time::SetTimeScale(1.0f);
}

void Settings::CheckSound()
{
    Toggle(GameConstants::PrefsSoundsEnabled);
    RefreshButtons();
    if (Observer* hub = hub_.Get())
        hub->OnSoundsSettingsChanged.Raise();
}

void Settings::CheckHaptic()
{
    Toggle(GameConstants::PrefsHapticEnabled);
    RefreshButtons();
}

void Settings::RefreshButtons() {}

} // namespace game
