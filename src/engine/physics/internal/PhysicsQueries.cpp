// The query half of the physics world: rays, sphere overlaps and the controller's sweeps.

#include <algorithm>
#include <cmath>

#include "engine/math/Math.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/internal/PhysicsWorld.h"
#include "engine/scene/GameObject.h"

namespace engine::detail {

namespace {

// Long enough for any level, short enough for float precision in the broadphase.
constexpr float kLongestRay = 100000.0f;
// OverlapSphere accepts a radius of zero and raises it to this, so a point query still runs with a
// sphere of some size.
constexpr float kSmallestProbe = 1e-4f;

// The queries reject NaN with this because a plain range test lets it through: every ordering
// comparison with NaN is false, so `radius < 0` would not catch it.
bool Finite(glm::vec3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

// The layer is read from the game object, not from record.layer, which holds the value of the last
// sync. The shift binds tighter than `&`: with layer 3 and a mask of 0b1010, the mask shifts down
// to 0b1 and the record is accepted; layer 2 gives 0b10 and is refused.
bool Accepts(const ColliderRecord& record, std::uint32_t layerMask, QueryTriggers triggers)
{
    if (!record.valid || (record.trigger && triggers == QueryTriggers::Ignore))
        return false;
    return (layerMask >> record.collider->gameObject().layer() & 1u) != 0;
}

// Whether a collision object can hold an accepted collider at all; a body's children are judged
// one by one when they are hit.
bool MayAccept(const btCollisionObject& object, std::uint32_t layerMask, QueryTriggers triggers)
{
    // The user pointer leads to a WorldEntry whose kind says which record it may be cast down to.
    // Objects without one are refused.
    const auto* entry = static_cast<const WorldEntry*>(object.getUserPointer());
    if (entry == nullptr)
        return false;
    if (entry->kind == WorldEntry::Kind::Collider)
        return Accepts(*static_cast<const ColliderRecord*>(entry), layerMask, triggers);
    const auto& parts = static_cast<const BodyRecord*>(entry)->parts;
    return std::any_of(parts.begin(), parts.end(), [&](const ColliderRecord* part) { return Accepts(*part, layerMask, triggers); });
}

// Keeps the nearest accepted hit of one ray. Bullet uses m_closestHitFraction as the far end of
// what is left to test, so lowering it on a hit shortens the ray, and leaving it alone lets the
// ray pass through whatever was refused.
class ClosestRay final : public btCollisionWorld::RayResultCallback {
public:
    ClosestRay(std::uint32_t layerMask, QueryTriggers triggers) : layerMask_(layerMask), triggers_(triggers) {}

    bool needsCollision(btBroadphaseProxy* proxy) const override
    {
        return MayAccept(*static_cast<const btCollisionObject*>(proxy->m_clientObject), layerMask_, triggers_);
    }

    btScalar addSingleResult(btCollisionWorld::LocalRayResult& result, bool normalInWorldSpace) override
    {
        // For a compound shape Bullet reports the child index in the triangle index. Without shape
        // info -1 is passed on, which SolidAt ignores for a body with a single part and refuses
        // for a compound.
        const int child = result.m_localShapeInfo != nullptr ? result.m_localShapeInfo->m_triangleIndex : -1;
        ColliderRecord* record = PhysicsWorld::ColliderAt(result.m_collisionObject, child);
        // needsCollision lets a body through if just one of its parts is accepted, so the part
        // really hit has to be judged again here.
        if (record == nullptr || !Accepts(*record, layerMask_, triggers_))
            return m_closestHitFraction;
        m_closestHitFraction = result.m_hitFraction;
        m_collisionObject = result.m_collisionObject;
        normal = normalInWorldSpace ? result.m_hitNormalLocal : m_collisionObject->getWorldTransform().getBasis() * result.m_hitNormalLocal;
        hit = record;
        return result.m_hitFraction;
    }

    ColliderRecord* hit = nullptr;
    btVector3 normal{0, 0, 0};

private:
    std::uint32_t layerMask_;
    QueryTriggers triggers_;
};

// Gathers the colliders that touch a probe. It adds an entry per contact point, so one collider
// can appear several times and the list needs its duplicates removed afterwards.
class OverlapCollector final : public btCollisionWorld::ContactResultCallback {
public:
    OverlapCollector(const btCollisionObject& probe, std::uint32_t layerMask, QueryTriggers triggers, std::vector<ColliderRecord*>& found)
        : found_(found), probe_(probe), layerMask_(layerMask), triggers_(triggers) {}

    bool needsCollision(btBroadphaseProxy* proxy) const override
    {
        const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        return object != &probe_ && MayAccept(*object, layerMask_, triggers_);
    }

    btScalar addSingleResult(btManifoldPoint& point, const btCollisionObjectWrapper* a, int, int indexA, const btCollisionObjectWrapper* b, int, int indexB) override
    {
        // Bullet also reports near misses with a positive distance. Exact touching, distance 0,
        // still counts as an overlap.
        if (point.getDistance() > 0)
            return 0;
        // The probe may arrive as either side of the pair, so the other object and its index are
        // picked to match.
        const bool probeIsA = a->getCollisionObject() == &probe_;
        const btCollisionObjectWrapper* other = probeIsA ? b : a;
        const int index = probeIsA ? indexB : indexA;
        // The contact's own index wins when it is not negative; otherwise the wrapper's index
        // tells which child of a compound was touched.
        ColliderRecord* record = PhysicsWorld::ColliderAt(other->getCollisionObject(), index >= 0 ? index : other->m_index);
        if (record != nullptr && Accepts(*record, layerMask_, triggers_))
            found_.push_back(record);
        return 0;
    }

private:
    // Belongs to the caller and has to outlive the collector.
    std::vector<ColliderRecord*>& found_;
    const btCollisionObject& probe_;
    std::uint32_t layerMask_;
    QueryTriggers triggers_;
};

// What a controller bumps into: static and kinematic solids outside its own hierarchy.
bool Blocks(const PhysicsWorld& world, const ColliderRecord& self, const btCollisionObject& object)
{
    // The null test must come before ParticipantOf, which reads the user pointer without checking
    // it.
    if (&object == self.object.get() || object.getUserPointer() == nullptr)
        return false;
    const Participant other = world.ParticipantOf(object);
    if (other.trigger || other.dynamic || other.empty || world.IgnoresLayers(self.layer, other.layer))
        return false;
    // An object that belongs to a body is judged by the body's game object, and the rest by the
    // collider's own. The cast holds because ParticipantOf leaves body null only for collider
    // entries.
    const GameObject& owner = other.body != nullptr ? other.body->rigidbody->gameObject()
                                                    : static_cast<const ColliderRecord*>(object.getUserPointer())->collider->gameObject();
    return !owner.transform().IsChildOf(self.collider->transform());
}

// Finds the first surface that stands against the motion. Moving by (0,-1,0) onto a floor with
// normal (0,1,0) gives a dot product of -1 and a hit; moving by (1,0,0) along the same floor gives
// 0, and the sweep goes on.
class ControllerSweep final : public btCollisionWorld::ConvexResultCallback {
public:
    ControllerSweep(const PhysicsWorld& world, const ColliderRecord& self, const btVector3& motion)
        : world_(world), self_(self), motion_(motion) {}

    bool needsCollision(btBroadphaseProxy* proxy) const override
    {
        return Blocks(world_, self_, *static_cast<const btCollisionObject*>(proxy->m_clientObject));
    }

    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& result, bool normalInWorldSpace) override
    {
        // The motion is in world space, so a local normal has to be turned into it before the two
        // are compared.
        const btVector3 hitNormal = normalInWorldSpace ? result.m_hitNormalLocal
                                                       : result.m_hitCollisionObject->getWorldTransform().getBasis() * result.m_hitNormalLocal;
        // Surfaces being left or slid along do not stop the move; only those approached do.
        if (hitNormal.dot(motion_) >= 0)
            return m_closestHitFraction;
        m_closestHitFraction = result.m_hitFraction;
        normal = hitNormal;
        return result.m_hitFraction;
    }

    btVector3 normal{0, 0, 0};

private:
    const PhysicsWorld& world_;
    const ColliderRecord& self_;
    btVector3 motion_;
};

// Remembers only the deepest contact and the push that would undo it; shallower ones are left for
// the next pass of Depenetrate.
class PenetrationCollector final : public btCollisionWorld::ContactResultCallback {
public:
    PenetrationCollector(const PhysicsWorld& world, const ColliderRecord& self, const btCollisionObject& probe)
        : world_(world), self_(self), probe_(probe) {}

    bool needsCollision(btBroadphaseProxy* proxy) const override
    {
        const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        return object != &probe_ && Blocks(world_, self_, *object);
    }

    btScalar addSingleResult(btManifoldPoint& point, const btCollisionObjectWrapper* a, int, int, const btCollisionObjectWrapper*, int, int) override
    {
        // Bullet's distance is negative inside an overlap: -0.02 becomes a depth of 0.02, while a
        // gap of 0.01 becomes -0.01 and is dropped below.
        const float depth = -point.getDistance();
        if (depth <= deepest)
            return 0;
        deepest = depth;
        // The normal points from the second object towards the first.
        push = (a->getCollisionObject() == &probe_ ? point.m_normalWorldOnB : -point.m_normalWorldOnB) * depth;
        return 0;
    }

    float deepest = 0.0f;
    btVector3 push{0, 0, 0};

private:
    const PhysicsWorld& world_;
    const ColliderRecord& self_;
    const btCollisionObject& probe_;
};

// Takes the position the object would have, which need not be where it stands now; only the
// rotation comes from the live transform.
btTransform CapsuleAt(const ColliderRecord& self, const CharacterController& controller, glm::vec3 position)
{
    // The capsule stays upright whichever way the object faces; its centre turns with it.
    return btTransform(btQuaternion::getIdentity(), ToBt(position + controller.transform().rotation() * self.centerOffset));
}

} // namespace

bool PhysicsWorld::Raycast(glm::vec3 origin, glm::vec3 direction, float maxDistance, RaycastHit& hit, std::uint32_t layerMask, QueryTriggers triggers)
{
    // Reset before the first early return, so a miss or bad input leaves no result of an earlier
    // query behind.
    hit = RaycastHit{};
    Sync();
    const float length = glm::length(direction);
    if (!Finite(origin) || !Finite(direction) || length < kDirectionEpsilon || std::isnan(maxDistance) || maxDistance <= 0)
        return false;
    // An infinite maxDistance passes the test above and is cut to kLongestRay here, which keeps
    // the end point finite.
    const float distance = std::min(maxDistance, kLongestRay);
    const glm::vec3 unit = direction / length;
    ClosestRay ray(layerMask, triggers);
    world_->rayTest(ToBt(origin), ToBt(origin + unit * distance), ray);
    if (ray.hit == nullptr)
        return false;
    // The fraction is relative to the shortened ray, not to maxDistance: 0.25 of a 40 unit ray is
    // a distance of 10.
    hit.distance = ray.m_closestHitFraction * distance;
    hit.point = origin + unit * hit.distance;
    hit.normal = Normalized(ToGlm(ray.normal));
    hit.collider = ray.hit->collider;
    return true;
}

void PhysicsWorld::OverlapSphere(glm::vec3 center, float radius, std::uint32_t layerMask, QueryTriggers triggers, std::vector<Collider*>& colliders)
{
    colliders.clear();
    Sync();
    if (!Finite(center) || !std::isfinite(radius) || radius < 0)
        return;
    btSphereShape sphere(std::max(radius, kSmallestProbe));
    btCollisionObject probe;
    probe.setCollisionShape(&sphere);
    probe.setWorldTransform(btTransform(btQuaternion::getIdentity(), ToBt(center)));
    // The list is a member, so its storage is reused from one query to the next.
    std::vector<ColliderRecord*>& found = overlapFound_;
    found.clear();
    OverlapCollector collector(probe, layerMask, triggers, found);
    world_->contactTest(&probe, collector);

    // Sorting by serial makes the result independent of the order in which Bullet finds contacts,
    // and it puts repeated records side by side, which std::unique needs.
    std::sort(found.begin(), found.end(), [](const ColliderRecord* a, const ColliderRecord* b) { return a->serial < b->serial; });
    found.erase(std::unique(found.begin(), found.end()), found.end());
    for (const ColliderRecord* record : found)
        colliders.push_back(record->collider);
}

// Returns a default SweepHit when the controller has no valid shape or nothing stands in the way.
// It does not call Sync, so it sees the world as the last sync left it.
PhysicsWorld::SweepHit PhysicsWorld::SweepController(const CharacterController& controller, glm::vec3 from, glm::vec3 to)
{
    SweepHit hit;
    const ColliderRecord* self = controller.record_;
    if (self == nullptr || !self->valid || !self->shape)
        return hit;
    ControllerSweep sweep(*this, *self, ToBt(to - from));
    // Both ends have the same rotation, so this is a pure translation. The cast requires the
    // controller's shape to be a convex one.
    world_->convexSweepTest(static_cast<const btConvexShape*>(self->shape.get()), CapsuleAt(*self, controller, from), CapsuleAt(*self, controller, to), sweep);
    if (!sweep.hasHit())
        return hit;
    hit.fraction = sweep.m_closestHitFraction;
    hit.normal = Normalized(ToGlm(sweep.normal));
    return hit;
}

// Each pass undoes the deepest overlap only. In a corner, 0.1 deep in the floor and 0.05 in a
// wall, the first pass lifts the capsule by 0.1 and the second moves it 0.05 off the wall. After
// four passes the position is returned even if some overlap remains.
glm::vec3 PhysicsWorld::Depenetrate(const CharacterController& controller, glm::vec3 position)
{
    const ColliderRecord* self = controller.record_;
    if (self == nullptr || !self->valid || !self->shape)
        return position;
    // The probe borrows the controller's shape and is never added to the world. The controller's
    // real object may still stand where the probe is tested, and Blocks leaves it out.
    btCollisionObject probe;
    probe.setCollisionShape(self->shape.get());
    for (int attempt = 0; attempt < 4; ++attempt) {
        probe.setWorldTransform(CapsuleAt(*self, controller, position));
        // Made anew for each pass, since the depth has to start from zero again.
        PenetrationCollector collector(*this, *self, probe);
        world_->contactTest(&probe, collector);
        if (collector.deepest <= 0)
            break;
        position += ToGlm(collector.push);
    }
    return position;
}

} // namespace engine::detail
