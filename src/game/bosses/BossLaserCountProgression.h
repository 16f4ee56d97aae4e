#pragma once

#include <vector>

#include "engine/data/Assets.h"

namespace game {

// From the shown level `afterLevel` on, the robot uses `laserCount` turrets.
struct LaserCountProgressionStep {
    int laserCount = 1;
    int afterLevel = 1;
};

// How many turrets the robot boss uses as the player gets on.
class BossLaserCountProgression : public engine::DataAsset {
public:
    std::vector<LaserCountProgressionStep> progressionSteps;

    // 1, or the count of the last step whose afterLevel the shown level has reached.
    [[nodiscard]] int LaserCountAt(int shownLevel) const;
};

} // namespace game
