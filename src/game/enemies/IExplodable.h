#pragma once

#include "engine/core/Event.h"

namespace game {

// Something that explodes once and says so; its sound player listens.
class IExplodable {
public:
    virtual ~IExplodable() = default;
    [[nodiscard]] virtual engine::Event<>& OnExploded() = 0;
};

} // namespace game
