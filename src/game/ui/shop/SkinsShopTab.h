#pragma once

#include "engine/core/Ref.h"
#include "game/GameTypes.h"
#include "game/ui/shop/ShopTab.h"

namespace engine {
class Button;
}

namespace game {

// The hand skin tab: item i is HandsSkin i, bought for Money and then worn with the equip
// button. A press previews the skin on the hands; closing the shop puts the worn skin back. The
// refresh re-runs the press of the clicked item, so its buttons follow every balance change.
class SkinsShopTab : public ShopTab {
public:
    // Data
    engine::Ref<engine::Button> equipButton;

    void UpdateItemsStatuses() override;
    void OnShopClosed() override;
    // A skin past Standard that is in the shop and not looked at yet.
    [[nodiscard]] bool HasNewUncheckedItem() const override;

    [[nodiscard]] HandsSkin LastClickedHandsSkin() const { return lastClickedHandsSkin; }

protected:
    void PressItem(ShopItemButton& item, std::size_t index) override;

private:
    [[nodiscard]] static bool IsNew(HandsSkin skin);
    [[nodiscard]] std::size_t SkinCount() const;
    void Press(HandsSkin skin);
    void Equip(HandsSkin skin);
    void Buy(HandsSkin skin);
    void HideEquipButton() const;

    HandsSkin lastClickedHandsSkin = HandsSkin::None;
};

} // namespace game
