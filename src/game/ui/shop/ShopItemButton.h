#pragma once

#include <string>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/scene/Behaviour.h"
#include "game/progression/Currency.h"

namespace engine {
class Button;
class GameObject;
class Image;
class Text;
} // namespace engine

namespace game {

// One item of a shop tab: its picture and the marks of its state. Each display operation
// touches only the marks it names; the tab calls them in the order its refresh decides.
class ShopItemButton : public engine::Behaviour {
public:
    // Data
    engine::Ref<engine::Button> button;
    engine::Ref<engine::Image> itemImage;
    engine::Ref<engine::GameObject> availableImage;
    engine::Ref<engine::GameObject> selectedImage;
    engine::Ref<engine::GameObject> equipedImage;
    engine::Ref<engine::GameObject> videoImage;
    engine::Ref<engine::GameObject> lockedImage;
    engine::Ref<engine::Text> lockedLevelText;
    engine::Ref<engine::Text> costText;
    engine::Ref<engine::Image> currencyImg;
    engine::Ref<engine::GameObject> isNewItemImage;

    // Raised by a press of the item's button.
    engine::Event<ShopItemButton&> OnClicked;

    // Owned: the available mark on; video, lock and price off.
    void SetItemAvailable();
    void SetItemAvailableForVideo();
    // Locked until a level: the lock with "unlock at level N".
    void SetItemAvailableForLevel(int level);
    // For a price: the currency's picture and the price, white when it can be paid, red otherwise.
    void SetItemAvailableFor(Currency currency, int cost, bool canBeBought);
    void SetAsNewUncheckedItem(bool isNew);
    void SetSelected(bool selected);
    void SetEquiped(bool equiped);
    void SetItemSprite(std::string sprite);
    [[nodiscard]] std::string GetItemSprite() const;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void Press();
};

} // namespace game
