#pragma once

#include <vector>

#include "engine/core/Ref.h"
#include "engine/scene/Behaviour.h"
#include "game/remote/IShopTabs.h"

namespace engine {
class Button;
class GameObject;
} // namespace engine

namespace game {

class CameraForShopHands;
class Observer;
class ShopTab;
class TabButton;

// The shop: an overlay of the main screen with its tabs, opened by the main screen's shop
// buttons, each on its tab. It is not offered on the first level and its buttons go when the
// level starts. Every money change refreshes the tabs, so prices turn red or white at once, and
// the badge on the main screen tells of items not looked at yet.
class Shop : public engine::Behaviour, public IShopTabs {
public:
    // Data
    engine::Ref<engine::GameObject> container;
    engine::Ref<engine::Button> close_;
    engine::Ref<engine::GameObject> newItemIndicator;
    std::vector<engine::Ref<TabButton>> openTabButtons;
    std::vector<engine::Ref<ShopTab>> tabs;

    // The tab objects of the gun-tab variant; each is activated.
    void SetTabs(const std::vector<engine::Ref<engine::GameObject>>& tabObjects) override;
    void OpenShop();
    void CloseShop();
    void SwitchTabs(ShopTab& selectedTab);
    void UpdateItemsStatuses();
    void UpdateNewItemsIndication();

    [[nodiscard]] bool IsOpen() const;

protected:
    void Start() override;
    void OnDestroy() override;

private:
    void ShowMainScreenButtons(bool shown);
    void HideMainScreenButtons();
    void ShowCamera(bool shown);
    [[nodiscard]] std::vector<TabButton*> AllTabButtons() const;

    engine::Ref<CameraForShopHands> cameraForShopHands;
    engine::Ref<Observer> hub_;
    bool wired_ = false;
};

} // namespace game
