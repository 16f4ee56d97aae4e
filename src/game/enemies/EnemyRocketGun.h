#pragma once

#include <string>

#include "game/enemies/EnemyGun.h"

namespace game {

// A gun that launches rockets from the pool named `rocketName`.
class EnemyRocketGun : public EnemyGun {
public:
    std::string rocketName = "Rocket";

    void Fire() override;
};

} // namespace game
