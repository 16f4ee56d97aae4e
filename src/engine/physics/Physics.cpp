/*
 * Forwards the public physics calls to the single PhysicsWorld and resolves what a ray hit to its
 * body or transform. Apart from the layer range check and the fixed gravity value, the work
 * happens in the world.
 */
#include "engine/physics/Physics.h"

#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/internal/PhysicsWorld.h"

namespace engine {

// Looked up at the time of the call, so it follows a body enabled or disabled since the ray was
// cast.
Rigidbody* RaycastHit::rigidbody() const { return collider != nullptr ? collider->attachedRigidbody() : nullptr; }

Transform* RaycastHit::transform() const
{
    if (collider == nullptr)
        return nullptr;
    // A hit on a child collider yields the transform of the body that carries it; a static
    // collider yields its own.
    Rigidbody* body = rigidbody();
    return body != nullptr ? &body->transform() : &collider->transform();
}

void Physics::StepWorld()
{
    // IfMade gives null until a world exists, and then the step is skipped.
    if (detail::PhysicsWorld* world = detail::PhysicsWorld::IfMade())
        world->Step(Time::fixedDeltaTime());
}

bool Physics::Raycast(glm::vec3 origin, glm::vec3 direction, float maxDistance, RaycastHit& hit, std::uint32_t layerMask, QueryTriggers triggers)
{
    return detail::PhysicsWorld::Get().Raycast(origin, direction, maxDistance, hit, layerMask, triggers);
}

bool Physics::Raycast(glm::vec3 origin, glm::vec3 direction, float maxDistance, std::uint32_t layerMask, QueryTriggers triggers)
{
    // The world always fills in a hit; this overload drops it and keeps the yes or no.
    RaycastHit hit;
    return detail::PhysicsWorld::Get().Raycast(origin, direction, maxDistance, hit, layerMask, triggers);
}

std::vector<Collider*> Physics::OverlapSphere(glm::vec3 center, float radius, std::uint32_t layerMask, QueryTriggers triggers)
{
    std::vector<Collider*> colliders;
    detail::PhysicsWorld::Get().OverlapSphere(center, radius, layerMask, triggers, colliders);
    return colliders;
}

int Physics::OverlapSphere(glm::vec3 center, float radius, std::vector<Collider*>& results, std::uint32_t layerMask, QueryTriggers triggers)
{
    detail::PhysicsWorld::Get().OverlapSphere(center, radius, layerMask, triggers, results);
    return static_cast<int>(results.size());
}

void Physics::IgnoreLayerCollision(int layerA, int layerB, bool ignore)
{
    detail::PhysicsWorld::Get().SetIgnoreLayerCollision(layerA, layerB, ignore);
}

bool Physics::GetIgnoreLayerCollision(int layerA, int layerB)
{
    // Masks have 32 bits, so layers run from 0 to 31; 32 or -1 answers false without reaching the
    // world.
    if (layerA < 0 || layerA > 31 || layerB < 0 || layerB > 31)
        return false;
    return detail::PhysicsWorld::Get().IgnoresLayers(layerA, layerB);
}

glm::vec3 Physics::gravity() { return {0.0f, -9.81f, 0.0f}; }

Physics::Census Physics::Count()
{
    detail::PhysicsWorld& world = detail::PhysicsWorld::Get();
    // Pending changes are brought in first, so the numbers match the scene as it stands now.
    world.Sync();
    return world.Count();
}

} // namespace engine
