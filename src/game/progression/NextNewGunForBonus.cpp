#include "game/progression/NextNewGunForBonus.h"

#include "engine/data/TypeRegistry.h"
#include "engine/scene/Objects.h"
#include "engine/storage/Prefs.h"
#include "game/frame/GameConstants.h"
#include "game/frame/Observer.h"
#include "game/progression/BonusLevelLoader.h"
#include "game/progression/GunProgress.h"
#include "game/remote/RemoteUnlockingElementsConfig.h"
#include "game/ui/GunButtonsHolder.h"

namespace game {

ENGINE_COMPONENT(NextNewGunForBonus) { type.Field("gunButtonsHolder", &NextNewGunForBonus::gunButtonsHolder); }

namespace {

int StoredGunNumber(std::string_view key)
{
    const std::optional<GunType> gun = GunProgress::StoredGun(key);
    return gun ? static_cast<int>(*gun) : GunProgress::kNoGun;
}

} // namespace

int NextNewGunForBonus::CurrentTrialGun() { return StoredGunNumber(GameConstants::PrefsCurrentTrialGun); }

int NextNewGunForBonus::NextNewGun() { return StoredGunNumber(GameConstants::PrefsNextNewGun); }

void NextNewGunForBonus::Awake()
{
    if (RemoteUnlockingElementsConfig::CurrentVariant() != UnlockingElementsConfig::ElementsOnBonusLevels || !BonusLevelLoader::IsOnBonusLevel())
        return;
    onBonusLevel_ = true;
    hub_ = engine::Ref<Observer>(Observer::Instance());
    if (Observer* hub = hub_.Get())
        hub->OnLoadNextScene.Add(this, &NextNewGunForBonus::EndTrial);
}

void NextNewGunForBonus::Start()
{
    // The slider lives in the level screen, which may wake after this object.
    if (!onBonusLevel_)
        return;
    const std::optional<GunType> trialGun = GunProgress::StoredGun(GameConstants::PrefsCurrentTrialGun);
    if (!trialGun)
        return;
    GunButtonsHolder* slider = gunButtonsHolder.Get();
    if (slider == nullptr)
        slider = engine::FindObjectOfType<GunButtonsHolder>(true);
    if (slider != nullptr)
        slider->DisableAllButtonsExcept(*trialGun);
}

void NextNewGunForBonus::OnDestroy()
{
    if (Observer* hub = hub_.Get())
        hub->OnLoadNextScene.Remove(this, &NextNewGunForBonus::EndTrial);
}

void NextNewGunForBonus::EndTrial()
{
    // Handing the trial back through the progression also selects an owned gun again, so the
    // next level does not open with a gun the player no longer has.
    if (GunProgress* progress = GunProgress::Instance())
        progress->ResetGunTrial();
    else
        engine::Prefs::SetInt(GameConstants::PrefsCurrentTrialGun, GunProgress::kNoGun);
}

} // namespace game
