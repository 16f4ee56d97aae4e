/*
 * Looks up a turret count for a shown level in the list of steps the asset holds.
 */
#include "game/bosses/BossLaserCountProgression.h"

#include "engine/data/TypeRegistry.h"

namespace game {

ENGINE_RECORD(LaserCountProgressionStep)
{
    type.Field("laserCount", &LaserCountProgressionStep::laserCount).Field("afterLevel", &LaserCountProgressionStep::afterLevel);
}

ENGINE_ASSET(BossLaserCountProgression) { type.Field("progressionSteps", &BossLaserCountProgression::progressionSteps); }

int BossLaserCountProgression::LaserCountAt(int shownLevel) const
{
    int count = 1;
    // The last match in list order wins: with 2 from level 3 and 4 from level 6, level 5 gives 2.
    for (const LaserCountProgressionStep& step : progressionSteps)
        if (shownLevel >= step.afterLevel)
            count = step.laserCount;
    return count;
}

} // namespace game
