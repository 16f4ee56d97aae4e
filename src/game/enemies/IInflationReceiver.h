#pragma once

#include "engine/core/Event.h"
#include "game/enemies/IInflatingObject.h"

namespace game {

// An enemy's inflation receiver as its health sees it.
class IInflationReceiver : public IInflatingObject {
public:
    // The enemy has burst; the payload is the delay in seconds before its confetti.
    [[nodiscard]] virtual engine::Event<float>& OnInflated() = 0;
};

} // namespace game
