#pragma once

#include <string>
#include <vector>

#include "engine/scene/GameObject.h"
#include "engine/scene/Objects.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "game/frame/Observer.h"
#include "game/ui/MainScreenFixture.h"
#include "game/ui/shop/BuyButton.h"
#include "game/ui/shop/Shop.h"
#include "game/ui/shop/ShopItemButton.h"
#include "game/ui/shop/ShopTab.h"
#include "game/ui/shop/TabButton.h"

namespace game::testing {

// The shipped shop on the main screen of a level past the first; what the hub hears of the
// previews is written down.
class ShopFixture : public MainScreenFixture {
protected:
    void VisitShop()
    {
        Visit();
        shop = engine::FindObjectOfType<Shop>();
        ASSERT_NE(shop, nullptr);
        Observer* hub = Observer::Instance();
        hub->OnChangeGun.Add([this](GunType gun) { previews.push_back(std::string(engine::EnumName(gun))); });
        hub->OnChangeHandSkin.Add([this](HandsSkin skin) { previews.push_back(std::string(engine::EnumName(skin))); });
    }

    // The tab of type T in the shop's list; opens the shop on it with its header.
    template <typename T>
    T& Open()
    {
        T* tab = Tab<T>();
        EXPECT_NE(tab, nullptr);
        if (!shop->IsOpen())
            MainScreenButton().button->Press();
        tab->OpenTabButton()->button->Press();
        return *tab;
    }
    [[nodiscard]] TabButton& MainScreenButton() const { return *shop->openTabButtons.front(); }
    template <typename T>
    [[nodiscard]] T* Tab() const
    {
        for (const engine::Ref<ShopTab>& tab : shop->tabs)
            if (T* found = dynamic_cast<T*>(tab.Get()))
                return found;
        return nullptr;
    }

    static ShopItemButton& Item(const ShopTab& tab, std::size_t index) { return *tab.itemButtons.at(index); }
    static void PressItem(const ShopTab& tab, std::size_t index) { Item(tab, index).button->Press(); }
    [[nodiscard]] static bool Shown(const engine::GameObject* object) { return object != nullptr && object->activeSelf(); }
    [[nodiscard]] static bool PriceShown(const ShopItemButton& item) { return item.costText->gameObject().activeSelf(); }
    [[nodiscard]] static bool PriceRed(const ShopItemButton& item) { return item.costText->color() == engine::Color{1, 0, 0, 1}; }
    [[nodiscard]] static bool BuyShown(const ShopTab& tab) { return tab.buyButton->gameObject().activeSelf(); }
    // The buy button takes a press now: shown, and its group lets it.
    [[nodiscard]] static bool BuyPressable(const ShopTab& tab) { return BuyShown(tab) && tab.buyButton->button->IsInteractable(); }
    static void PressBuy(const ShopTab& tab) { tab.buyButton->button->Press(); }

    Shop* shop = nullptr;
    std::vector<std::string> previews;
};

} // namespace game::testing
