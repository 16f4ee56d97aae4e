#pragma once

#include <string_view>

namespace game {

// Whether the player has looked at a shop item since it could be had: a flag per item, stored
// under the item's member name ("IceGun", "Beast", "Sheep") + "IsCheckedInShop" and never cleared.
class ShopItemFreshnessCheck {
public:
    static constexpr std::string_view kSuffix = "IsCheckedInShop";

    [[nodiscard]] static bool IsItemCheckedInShop(std::string_view itemName);
    static void SetItemCheckedInShop(std::string_view itemName);
};

} // namespace game
