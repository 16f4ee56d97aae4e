/*
 * Sets the time scale; NaN, infinities and negatives are logged and leave the old scale in place.
 */
#include "engine/core/Time.h"

#include <cmath>

#include "engine/core/Log.h"

namespace engine {

void Time::SetTimeScale(float scale)
{
    if (!std::isfinite(scale) || scale < 0) {
        Log::Error("Time scale {} is not a finite value of 0 or more; kept {}", scale, timeScale_);
        return;
    }
    timeScale_ = scale;
}

} // namespace engine
