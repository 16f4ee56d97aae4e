/*
 * Connects a shop page to its item buttons. While the tab is enabled, a press on an item moves the
 * highlight to it and passes its list index to the derived tab's PressItem. Derived tabs fill
 * their items in UpdateItemsStatuses, where ShownItems gives the loop bound and Item turns a
 * missing entry into null. Selecting or unselecting the tab changes its visuals first and raises
 * the event afterwards.
 */
#include "game/ui/shop/ShopTab.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/TypeName.h"
#include "engine/data/TypeRegistry.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/RectTransform.h"
#include "game/frame/Observer.h"
#include "game/ui/shop/BuyButton.h"
#include "game/ui/shop/ShopItemButton.h"
#include "game/ui/shop/TabButton.h"

namespace game {

ENGINE_COMPONENT(ShopTab)
{
    type.Field("openTabButton", &ShopTab::openTabButton)
        .Field("rectTransform", &ShopTab::rectTransform)
        .Field("buyButton", &ShopTab::buyButton)
        .Field("itemButtons", &ShopTab::itemButtons);
}

TabButton* ShopTab::OpenTabButton() const { return openTabButton.Get(); }

void ShopTab::OnEnable()
{
    // Subscriptions last from enable to disable; each Add here needs its matching Remove in
    // OnDisable.
    for (const engine::Ref<ShopItemButton>& item : itemButtons)
        if (ShopItemButton* found = item.Get())
            found->OnClicked.Add(this, &ShopTab::OnItemClicked);
    UpdateItemsStatuses();
}

void ShopTab::OnDisable()
{
    for (const engine::Ref<ShopItemButton>& item : itemButtons)
        if (ShopItemButton* found = item.Get())
            found->OnClicked.Remove(this, &ShopTab::OnItemClicked);
}

void ShopTab::OnItemClicked(ShopItemButton& item)
{
    UpdateItemsSelection(&item);
    // The event carries the button, not its position, so the index is found by comparing pointers:
    // the third button in the list gives index 2.
    const auto found = std::find_if(itemButtons.begin(), itemButtons.end(), [&item](const engine::Ref<ShopItemButton>& ref) { return ref.Get() == &item; });
    if (found != itemButtons.end())
        PressItem(item, static_cast<std::size_t>(found - itemButtons.begin()));
}

void ShopTab::UpdateItemsSelection(const ShopItemButton* selectedItem)
{
    // Passing null clears the highlight on each live button, since none of them equals it.
    for (const engine::Ref<ShopItemButton>& item : itemButtons)
        if (ShopItemButton* found = item.Get())
            found->SetSelected(found == selectedItem);
}

void ShopTab::SetSelected()
{
    if (TabButton* header = openTabButton.Get())
        header->SetSelected(true);
    if (engine::RectTransform* page = rectTransform.Get())
        page->transform().SetAsLastSibling();
    OnSelected.Raise();
}

void ShopTab::SetUnselected()
{
    if (TabButton* header = openTabButton.Get())
        header->SetSelected(false);
    OnUnselected.Raise();
}

ShopItemButton* ShopTab::Item(std::size_t index) const { return index < itemButtons.size() ? itemButtons[index].Get() : nullptr; }

std::size_t ShopTab::ShownItems(std::size_t tableSize, const char* table)
{
    // Refreshes call this repeatedly, so the flag keeps a lasting mismatch from filling the log.
    if (itemButtons.size() != tableSize && !lengthReported_) {
        lengthReported_ = true;
        engine::Log::Error("{} '{}' has {} items for the {} entries of {}; {}", engine::ShortTypeName(typeid(*this)), gameObject().name(), itemButtons.size(),
                           tableSize, table, itemButtons.size() > tableSize ? "the items past the table are hidden" : "the rest are not shown");
    }
    for (std::size_t i = tableSize; i < itemButtons.size(); ++i)
        if (ShopItemButton* extra = itemButtons[i].Get())
            extra->gameObject().SetActive(false);
    // With 5 buttons and a table of 3, buttons 3 and 4 are hidden and 3 is returned; with 2
    // buttons the result is 2. Either way it is a valid bound for both list and table.
    return std::min(tableSize, itemButtons.size());
}

void ShopTab::HideBuyButton() const
{
    if (BuyButton* buy = buyButton.Get())
        buy->Hide();
}

Observer* ShopTab::Hub() const { return Observer::Instance(); }

} // namespace game
