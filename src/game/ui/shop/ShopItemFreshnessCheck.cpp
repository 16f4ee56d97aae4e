/*
 * Builds one preference key from the item name plus a fixed suffix for both reading and setting,
 * so callers must spell the name identically.
 */
#include "game/ui/shop/ShopItemFreshnessCheck.h"

#include <string>

#include "game/frame/PreferenceKeys.h"

namespace game {

bool ShopItemFreshnessCheck::IsItemCheckedInShop(std::string_view itemName)
{
    return PreferenceKeys::IsFlagSet(std::string(itemName) + std::string(kSuffix));
}

void ShopItemFreshnessCheck::SetItemCheckedInShop(std::string_view itemName) { PreferenceKeys::SetFlag(std::string(itemName) + std::string(kSuffix)); }

} // namespace game
