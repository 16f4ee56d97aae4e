#pragma once

#include "engine/core/Ref.h"
#include "game/player/Gun.h"

namespace engine {
class Collider;
}

namespace game {

class StreamedGunVisual;

// An element gun whose continuous attack shows its stream and, every frame, hands its element
// to each object the muzzle cast finds around the aimed point. The same target is reached again
// every frame while it stays in the cast; the target decides what repeated calls mean.
class StreamGun : public Gun {
public:
    engine::Ref<StreamedGunVisual> visual;

    // The standard reset: back to rest, stream off.
    void ResetGun() override;
    void Fire() override;

protected:
    // One collider of this frame's cast, in the cast's order.
    virtual void ApplyTo(engine::Collider& hit) = 0;
    void SetVisualEnabled(bool enabled);
};

} // namespace game
