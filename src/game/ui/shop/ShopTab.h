#pragma once

#include <optional>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/scene/Behaviour.h"

namespace engine {
class RectTransform;
}

namespace game {

class BuyButton;
class Observer;
class ShopItemButton;
class TabButton;

// One page of the shop: its header button, its items and its buy button. A press on an item
// highlights it and hands it to the tab's own press logic. The item list follows the tab's table
// in order; items beyond the table are hidden (logged once).
class ShopTab : public engine::Behaviour {
public:
    // Data
    engine::Ref<TabButton> openTabButton;
    engine::Ref<engine::RectTransform> rectTransform;
    engine::Ref<BuyButton> buyButton;
    std::vector<engine::Ref<ShopItemButton>> itemButtons;

    engine::Event<> OnSelected;
    engine::Event<> OnUnselected;

    [[nodiscard]] TabButton* OpenTabButton() const;
    virtual void UpdateItemsStatuses() {}
    virtual void OnShopClosed() {}
    [[nodiscard]] virtual bool HasNewUncheckedItem() const { return false; }

    void UpdateItemsSelection(const ShopItemButton* selectedItem);
    // Header highlighted, page in front of the others.
    void SetSelected();
    void SetUnselected();

protected:
    void OnEnable() override;
    void OnDisable() override;

    // What a press on item `index` does beyond highlighting it.
    virtual void PressItem(ShopItemButton& item, std::size_t index) = 0;

    // The item at `index`; nothing past the list or for an item that is gone.
    [[nodiscard]] ShopItemButton* Item(std::size_t index) const;
    // Items past `tableSize` are hidden; a list that is longer or shorter than its table is
    // logged once per tab naming `table`.
    [[nodiscard]] std::size_t ShownItems(std::size_t tableSize, const char* table);
    void HideBuyButton() const;
    [[nodiscard]] Observer* Hub() const;

private:
    void OnItemClicked(ShopItemButton& item);

    bool lengthReported_ = false;
};

} // namespace game
