#pragma once

#include <vector>

#include "engine/core/Ref.h"
#include "engine/scene/GameObject.h"

namespace game {

// What the gun-tab variant needs of the shop: its set-tabs operation, which replaces the shop's
// tab list with these tab objects and activates each. The shop implements it.
class IShopTabs {
public:
    virtual ~IShopTabs() = default;
    virtual void SetTabs(const std::vector<engine::Ref<engine::GameObject>>& tabs) = 0;
};

} // namespace game
