#pragma once

#include "engine/scene/Component.h"

namespace platform {

// Marks the scene object that stands for the publisher SDK's cross-promotion view. The game shows
// and hides that object; the window draws a placeholder where a shown one sits.
class CrossPromoView final : public engine::Component {
public:
    [[nodiscard]] bool IsShown() const { return isActiveAndEnabled(); }
};

} // namespace platform
