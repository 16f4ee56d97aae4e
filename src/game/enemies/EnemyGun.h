#pragma once

#include <string_view>

#include "engine/core/Ref.h"
#include "game/frame/MonoCached.h"

namespace engine {
class Transform;
}

namespace game {

// A shooting enemy's weapon: its barrel's position is the muzzle and its forward direction the
// shot's. The plain gun launches a pooled bullet at once.
class EnemyGun : public MonoCached {
public:
    engine::Ref<engine::Transform> barrel;

    virtual void Fire();

protected:
    // Takes a projectile from the pool `poolTag`, puts it at the muzzle turned along the barrel
    // and launches it.
    void LaunchFrom(std::string_view poolTag);
};

} // namespace game
