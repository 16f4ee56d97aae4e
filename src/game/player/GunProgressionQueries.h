#pragma once

#include <functional>

#include "game/GameTypes.h"

namespace game {

// What the guns holder asks of the gun progression: the gun that opens it (the selection of a
// fresh install) and whether a gun may be used. The progression installs its answers; until
// then, and after Reset, the fire gun opens it and every gun is usable.
class GunProgressionQueries {
public:
    using FirstStepGunQuery = std::function<GunType()>;
    using UsableQuery = std::function<bool(GunType)>;

    [[nodiscard]] static GunType FirstStepGun();
    [[nodiscard]] static bool IsUsable(GunType gunType);

    static void Install(FirstStepGunQuery firstStepGun, UsableQuery isUsable);
    static void Reset();
};

} // namespace game
