#pragma once

#include <string>

#include "engine/data/Assets.h"
#include "game/GameTypes.h"

namespace game {

// What every table that names a gun shares about it: the gun and its two pictures (sprite names).
class SharedGunData : public engine::DataAsset {
public:
    GunType gunToGet = GunType::FireGun;
    std::string icon;       // progress bars, shop items, level blocks
    std::string buttonIcon; // gun selection buttons
};

} // namespace game
