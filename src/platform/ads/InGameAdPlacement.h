#pragma once

#include <string>

#include "engine/scene/Component.h"

namespace platform {

// An in-game ad placement: an ordinary scene object (a billboard, a poster) that the game shows or
// hides at start; nothing is called on it. The window draws a placeholder picture on it.
class InGameAdPlacement final : public engine::Component {
public:
    std::string placementName; // names the slot in logs and on the placeholder

    [[nodiscard]] bool IsShown() const { return isActiveAndEnabled(); }
};

} // namespace platform
