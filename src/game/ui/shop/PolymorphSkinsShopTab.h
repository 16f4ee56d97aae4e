#pragma once

#include "engine/core/Ref.h"
#include "engine/scene/Behaviour.h"
#include "game/GameTypes.h"
#include "game/ui/shop/ShopTab.h"

namespace engine {
class Button;
class GameObject;
class Image;
} // namespace engine

namespace game {

// The figures of the polymorph event, bought for Candy and then chosen with the select button.
// Without the event the tab (and its header) is hidden and does nothing. While the tab is in
// front, the hands view gives way to a picture of the clicked figure.
class PolymorphSkinsShopTab : public ShopTab {
public:
    // Data
    engine::Ref<engine::Button> selectButton;
    engine::Ref<engine::GameObject> handsView;
    engine::Ref<engine::GameObject> skinViewBG;
    engine::Ref<engine::Image> skinView;

    void UpdateItemsStatuses() override;
    void OnShopClosed() override;
    // False while the polymorph gun is not owned; otherwise a figure past Gift not looked at yet.
    [[nodiscard]] bool HasNewUncheckedItem() const override;

    [[nodiscard]] int LastClickedSkin() const { return lastClickedSkin; }

protected:
    void Awake() override;
    void OnDestroy() override;
    void PressItem(ShopItemButton& item, std::size_t index) override;

private:
    [[nodiscard]] static bool IsNew(PolymorphSkin skin);
    void Press(PolymorphSkin skin);
    void Select(PolymorphSkin skin);
    void Buy(PolymorphSkin skin);
    void ShowSkinView();
    void ShowHandsView();
    void ShowViews(bool skin);

    int lastClickedSkin = -1;
    bool eventOn_ = false;
};

} // namespace game
