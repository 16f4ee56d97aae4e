#pragma once

#include "engine/core/Event.h"
#include "game/enemies/ITelekinesingObject.h"

namespace game {

// An enemy's telekinesis receiver as its health sees it: the grab, the throw, and the release
// of the hold once the enemy has recovered.
class ITelekinesisReceiver : public ITelekinesingObject {
public:
    [[nodiscard]] virtual engine::Event<>& OnCollected() = 0;
    [[nodiscard]] virtual engine::Event<>& OnLaunch() = 0;
    // Clears IsCollected.
    virtual void Recover() = 0;
};

} // namespace game
