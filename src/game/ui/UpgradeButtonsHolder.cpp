/*
 * Hides the upgrade row on UI level 1 and again when the level starts, and turns one button's
 * OnUpgraded into a refresh of the whole list. Awake adds the handlers and OnDestroy removes the
 * same ones. The hub is kept in hub_, so the removal goes to the object that was subscribed to.
 */
#include "game/ui/UpgradeButtonsHolder.h"

#include "engine/data/TypeRegistry.h"
#include "engine/scene/GameObject.h"
#include "game/frame/Observer.h"
#include "game/progression/PlayerProgress.h"
#include "game/ui/UpgradeButton.h"

namespace game {

ENGINE_COMPONENT(UpgradeButtonsHolder) { type.Field("upgradeButtons", &UpgradeButtonsHolder::upgradeButtons); }

void UpgradeButtonsHolder::Awake()
{
    // Hiding does not end the method: the handlers below are added on the first level too.
    if (PlayerProgress::CurrentUILevel() == 1)
        gameObject().SetActive(false);
    hub_ = Observer::Instance();
    if (Observer* hub = hub_.Get())
        hub->OnStartGame.Add(this, &UpgradeButtonsHolder::Hide);
    for (const engine::Ref<UpgradeButton>& button : upgradeButtons)
        if (UpgradeButton* found = button.Get())
            found->OnUpgraded.Add(this, &UpgradeButtonsHolder::UpdateButtons);
}

void UpgradeButtonsHolder::OnDestroy()
{
    for (const engine::Ref<UpgradeButton>& button : upgradeButtons)
        if (UpgradeButton* found = button.Get())
            found->OnUpgraded.Remove(this, &UpgradeButtonsHolder::UpdateButtons);
    if (Observer* hub = hub_.Get())
        hub->OnStartGame.Remove(this, &UpgradeButtonsHolder::Hide);
}

void UpgradeButtonsHolder::UpdateButtons()
{
    if (Observer* hub = hub_.Get())
        hub->OnUpgradeButtonClicked.Raise();
    for (const engine::Ref<UpgradeButton>& button : upgradeButtons)
        if (UpgradeButton* found = button.Get())
            found->UpdateButton();
}

void UpgradeButtonsHolder::Hide() { gameObject().SetActive(false); }

} // namespace game
