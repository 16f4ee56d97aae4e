/*
 * Opens and closes the shop overlay and passes events between the tabs, the main screen and the
 * hub. Any tab button, in the overlay or on the main screen, leads to SwitchTabs, which opens the
 * shop, selects one tab and unselects the others. Money changes refresh the items and the badge,
 * and closing tells each tab to drop its offers or previews. Start does the wiring and OnDestroy
 * undoes it, but only if it was done.
 */
#include "game/ui/shop/Shop.h"

#include "engine/core/Log.h"
#include "engine/data/TypeRegistry.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Objects.h"
#include "engine/ui/BackKey.h"
#include "engine/ui/Button.h"
#include "game/frame/Observer.h"
#include "game/player/CameraForShopHands.h"
#include "game/progression/PlayerProgress.h"
#include "game/frame/Visibility.h"
#include "game/ui/shop/ShopTab.h"
#include "game/ui/shop/TabButton.h"

namespace game {

ENGINE_COMPONENT(Shop)
{
    type.Field("container", &Shop::container)
        .Field("close_", &Shop::close_)
        .Field("newItemIndicator", &Shop::newItemIndicator)
        .Field("openTabButtons", &Shop::openTabButtons)
        .Field("tabs", &Shop::tabs);
}

// Replaces the whole tab list. It has to run before Start, which subscribes once to the buttons of
// the tabs listed at that moment; a tab added later would have a header that does not switch to
// it.
void Shop::SetTabs(const std::vector<engine::Ref<engine::GameObject>>& tabObjects)
{
    tabs.clear();
    for (const engine::Ref<engine::GameObject>& object : tabObjects) {
        engine::GameObject* found = object.Get();
        if (found == nullptr)
            continue;
        found->SetActive(true);
        // An object without a ShopTab is reported and left out of the list, though it has already
        // been activated.
        if (ShopTab* tab = found->GetComponent<ShopTab>())
            tabs.emplace_back(tab);
        else
            engine::Log::Error("Shop '{}': the tab object '{}' has no shop tab", gameObject().name(), found->name());
    }
}

void Shop::Start()
{
    // On the first level the method leaves before any subscription, so wired_ stays false and
    // OnDestroy has nothing to undo.
    if (PlayerProgress::CurrentUILevel() == 1) {
        gameObject().SetActive(false);
        return;
    }
    cameraForShopHands = engine::FindObjectOfType<CameraForShopHands>(true);
    ShowCamera(false);
    if (engine::Button* close = close_.Get())
        close->onClick().Add(this, &Shop::CloseShop);
    engine::BackKey::Add(container, {close_});
    for (TabButton* button : AllTabButtons())
        button->OnClickedOpenTab.Add(this, &Shop::SwitchTabs);
    // Kept in a member so that OnDestroy unsubscribes from the same hub it subscribed to here.
    hub_ = Observer::Instance();
    if (Observer* hub = hub_.Get()) {
        hub->OnMoneyChanged.Add(this, &Shop::UpdateItemsStatuses);
        hub->OnMoneyChanged.Add(this, &Shop::UpdateNewItemsIndication);
        hub->OnStartGame.Add(this, &Shop::HideMainScreenButtons);
    }
    wired_ = true;
    UpdateNewItemsIndication();
}

void Shop::OnDestroy()
{
    if (!wired_)
        return;
    if (Observer* hub = hub_.Get()) {
        hub->OnStartGame.Remove(this, &Shop::HideMainScreenButtons);
        hub->OnMoneyChanged.Remove(this, &Shop::UpdateNewItemsIndication);
        hub->OnMoneyChanged.Remove(this, &Shop::UpdateItemsStatuses);
    }
    for (TabButton* button : AllTabButtons())
        button->OnClickedOpenTab.Remove(this, &Shop::SwitchTabs);
    if (engine::Button* close = close_.Get())
        close->onClick().Remove(this, &Shop::CloseShop);
}

std::vector<TabButton*> Shop::AllTabButtons() const
{
    // Start and OnDestroy both walk this list, so subscribing and unsubscribing cover the same
    // buttons as long as the tabs do not change in between. Tabs without a header and empty
    // references are left out.
    std::vector<TabButton*> buttons;
    for (const engine::Ref<ShopTab>& tab : tabs)
        if (ShopTab* found = tab.Get(); found != nullptr && found->OpenTabButton() != nullptr)
            buttons.push_back(found->OpenTabButton());
    for (const engine::Ref<TabButton>& button : openTabButtons)
        if (TabButton* found = button.Get())
            buttons.push_back(found);
    return buttons;
}

bool Shop::IsOpen() const
{
    const engine::GameObject* overlay = container.Get();
    return overlay != nullptr && overlay->activeInHierarchy();
}

void Shop::OpenShop()
{
    SetShown(container, true);
    ShowCamera(true);
    ShowMainScreenButtons(false);
    if (Observer* hub = hub_.Get()) {
        hub->OnShopOpened.Raise();
        hub->OnNeedDisableCrossPromo.Raise();
    }
}

void Shop::CloseShop()
{
    SetShown(container, false);
    ShowCamera(false);
    ShowMainScreenButtons(true);
    for (const engine::Ref<ShopTab>& tab : tabs)
        if (ShopTab* found = tab.Get())
            found->OnShopClosed();
    // Items pressed during the visit now count as looked at, so the badge is worked out again and
    // goes away if no new item is left.
    UpdateNewItemsIndication();
    if (Observer* hub = hub_.Get()) {
        hub->OnShopClosed.Raise();
        hub->OnNeedEnableCrossPromo.Raise();
    }
}

void Shop::SwitchTabs(ShopTab& selectedTab)
{
    // Runs on every switch, also when the shop is already open, so OnShopOpened is raised again
    // for a mere change of tab.
    OpenShop();
    selectedTab.SetSelected();
    // The selected tab is skipped here; otherwise it would be unselected right after being
    // selected, and its own view would be taken down again.
    for (const engine::Ref<ShopTab>& tab : tabs)
        if (ShopTab* found = tab.Get(); found != nullptr && found != &selectedTab)
            found->SetUnselected();
}

void Shop::UpdateItemsStatuses()
{
    for (const engine::Ref<ShopTab>& tab : tabs)
        if (ShopTab* found = tab.Get())
            found->UpdateItemsStatuses();
}

void Shop::UpdateNewItemsIndication()
{
    bool anyNew = false;
    for (const engine::Ref<ShopTab>& tab : tabs)
        if (const ShopTab* found = tab.Get())
            anyNew = anyNew || found->HasNewUncheckedItem();
    SetShown(newItemIndicator, anyNew);
}

void Shop::ShowMainScreenButtons(bool shown)
{
    for (const engine::Ref<TabButton>& button : openTabButtons)
        SetShown(button, shown);
}

void Shop::HideMainScreenButtons() { ShowMainScreenButtons(false); }

void Shop::ShowCamera(bool shown) { SetShown(cameraForShopHands, shown); }

} // namespace game
