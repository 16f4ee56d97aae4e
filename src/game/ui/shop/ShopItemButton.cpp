/*
 * Turns the state of a shop item into pictures and texts on its button. Each setter switches only
 * its own few parts and leaves the rest as they are, so the final look is the sum of the calls a
 * tab makes during a refresh. Presses travel the other way: the click reaches Press, which hands
 * the item to whoever listens to OnClicked.
 */
#include "game/ui/shop/ShopItemButton.h"

#include <string>

#include "engine/data/TypeRegistry.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/frame/GameConstants.h"
#include "game/ui/LocalizedNumberText.h"
#include "game/frame/Visibility.h"
#include "game/ui/shop/PriceTag.h"

namespace game {

ENGINE_COMPONENT(ShopItemButton)
{
    type.Field("button", &ShopItemButton::button)
        .Field("itemImage", &ShopItemButton::itemImage)
        .Field("availableImage", &ShopItemButton::availableImage)
        .Field("selectedImage", &ShopItemButton::selectedImage)
        .Field("equipedImage", &ShopItemButton::equipedImage)
        .Field("videoImage", &ShopItemButton::videoImage)
        .Field("lockedImage", &ShopItemButton::lockedImage)
        .Field("lockedLevelText", &ShopItemButton::lockedLevelText)
        .Field("costText", &ShopItemButton::costText)
        .Field("currencyImg", &ShopItemButton::currencyImg)
        .Field("isNewItemImage", &ShopItemButton::isNewItemImage);
}

void ShopItemButton::Awake()
{
    if (engine::Button* pressed = button.Get())
        pressed->onClick().Add(this, &ShopItemButton::Press);
}

void ShopItemButton::OnDestroy()
{
    if (engine::Button* pressed = button.Get())
        pressed->onClick().Remove(this, &ShopItemButton::Press);
}

// The item passes itself along, so one listener can serve many items and still tell which was
// pressed.
void ShopItemButton::Press() { OnClicked.Raise(*this); }

// An item can become owned straight from a video offer, a lock or a price, so the signs of all
// three are switched off here.
void ShopItemButton::SetItemAvailable()
{
    SetShown(availableImage, true);
    SetShown(videoImage, false);
    SetShown(lockedImage, false);
    SetShown(costText, false);
}

void ShopItemButton::SetItemAvailableForVideo()
{
    SetShown(videoImage, true);
    // An earlier refresh may have switched the lock on through SetItemAvailableForLevel, and it
    // would otherwise stay over the video sign.
    SetShown(lockedImage, false);
}

void ShopItemButton::SetItemAvailableForLevel(int level)
{
    SetShown(lockedImage, true);
    // The level comes ready to show: GunsTab has already added 1 to its sum of counts, so nothing
    // is added here.
    if (engine::Text* text = lockedLevelText.Get())
        text->SetText(LocalizedNumberText(GameConstants::LK_StoreUnlockAtLevel, level));
}

void ShopItemButton::SetItemAvailableFor(Currency currency, int cost, bool canBeBought)
{
    // Tabs call this again on each refresh, so the colour follows the balance. The caller decides
    // whether the price can be paid; only the drawing happens here.
    ShowPrice(currencyImg, costText, currency, cost, canBeBought);
    SetShown(costText, true);
}

void ShopItemButton::SetAsNewUncheckedItem(bool isNew) { SetShown(isNewItemImage, isNew); }

void ShopItemButton::SetSelected(bool selected) { SetShown(selectedImage, selected); }

void ShopItemButton::SetEquiped(bool equiped) { SetShown(equipedImage, equiped); }

void ShopItemButton::SetItemSprite(std::string sprite)
{
    if (engine::Image* image = itemImage.Get())
        image->SetSprite(std::move(sprite));
}

std::string ShopItemButton::GetItemSprite() const
{
    // Without an image the result is an empty string, so callers need no null check of their own.
    const engine::Image* image = itemImage.Get();
    return image != nullptr ? image->sprite() : std::string();
}

} // namespace game
