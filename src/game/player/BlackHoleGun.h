#pragma once

#include <deque>

#include "engine/core/Ref.h"
#include "game/enemies/ITelekinesingObject.h"
#include "game/player/StreamGun.h"

namespace game {

// Held, it takes every telekinesis target around the aimed point to a place ahead of, above and
// to one side of the muzzle, shrinks it there and swallows it a second later. Tapped, it sends a
// black hole that swallows whatever it passes through, larger with the damage upgrade.
class BlackHoleGun : public StreamGun {
public:
    float placingDistanceFromRayPlace = 5.0f;
    float placingHeight = 5.0f;
    float placingSide = 5.0f;

    void Shot(glm::vec3 toPosition) override;

    // Oldest first, each until its swallowing; a target destroyed meanwhile reads as empty.
    [[nodiscard]] const std::deque<engine::Ref<ITelekinesingObject>>& collectedObjects() const { return collectedObjects_; }

protected:
    void ApplyTo(engine::Collider& hit) override;

private:
    std::deque<engine::Ref<ITelekinesingObject>> collectedObjects_;
};

} // namespace game
