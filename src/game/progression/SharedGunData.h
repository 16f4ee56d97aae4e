#pragma once

#include "engine/data/Assets.h"
#include "game/GameTypes.h"

namespace game {

// What every table that names a gun shares about it. Its pictures come with the interface.
class SharedGunData : public engine::DataAsset {
public:
    GunType gunToGet = GunType::FireGun;
};

} // namespace game
