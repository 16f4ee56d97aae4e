#pragma once

#include <glm/glm.hpp>

namespace engine {
class GameObject;
class Transform;
} // namespace engine

namespace game {

// A target that telekinesis can take hold of and throw. Each implementer reacts in its own way.
class ITelekinesingObject {
public:
    virtual ~ITelekinesingObject() = default;
    // The object telekinesis moves.
    [[nodiscard]] virtual engine::GameObject* Center() = 0;
    [[nodiscard]] virtual bool IsCollected() const = 0;
    // Takes hold and moves the target under `place` (nullptr: the scene root) to the local
    // position `placePosition`.
    virtual void Collect(engine::Transform* place, glm::vec3 placePosition) = 0;
    // Lets go with `velocity` (world units per second).
    virtual void Launch(glm::vec3 velocity) = 0;
};

} // namespace game
