#pragma once

#include <glm/glm.hpp>

#include "engine/core/Ref.h"
#include "game/frame/MonoCached.h"

namespace engine {
class Transform;
}

namespace game {

class IPlayerTarget;
class Ragdoll;

// Points the rocket gunner's hands, and the weapon they hold, at the player while the gunner
// stands.
class EnemyRocketGunAim : public MonoCached {
public:
    glm::vec3 aimOffset{0.0f}; // added to the player's position
    engine::Ref<Ragdoll> ragdoll;
    // Carries the hands' IK targets.
    engine::Ref<engine::Transform> handsIKAimContainer;

    void CustomUpdate() override;

protected:
    void Awake() override;

private:
    engine::Ref<IPlayerTarget> player_;
};

} // namespace game
