#pragma once

#include <vector>

#include "engine/core/Ref.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"
#include "game/remote/IShopTabs.h"

namespace game {

// Gives the shop its tab set on creation: the one with the gun tab for money when
// "UnlockingElements" is ElementsForSoftCurrency, the standard one otherwise.
class RemoteVariant_GunShopTab : public engine::Behaviour {
public:
    engine::Ref<IShopTabs> shop;
    std::vector<engine::Ref<engine::GameObject>> standardKit;
    std::vector<engine::Ref<engine::GameObject>> withSoftGunShop;

protected:
    void Awake() override;
};

} // namespace game
