#pragma once

#include <vector>

#include "engine/core/Ref.h"
#include "game/enemies/ITelekinesingObject.h"
#include "game/player/StreamGun.h"

namespace game {

// Held, it gathers every telekinesis target it finds around a point `collectDistance` ahead of
// the muzzle, where they follow the aim; when the touch ends it throws them all along the aim at
// one speed. Tapped, it sends a shot that pushes props and enemies away.
class TelekinesisGun : public StreamGun {
public:
    float launchVelocity = 20.0f;
    float collectDistance = 5.0f;

    // Throws everything held, then the standard reset.
    void ResetGun() override;
    void Shot(glm::vec3 toPosition) override;

    // From the first frame of a hold to its end; a held object destroyed since reads as empty.
    [[nodiscard]] const std::vector<engine::Ref<ITelekinesingObject>>& collectedObjects() const { return collectedObjects_; }

protected:
    void ApplyTo(engine::Collider& hit) override;

private:
    std::vector<engine::Ref<ITelekinesingObject>> collectedObjects_;
};

} // namespace game
