// Attachment and shapes: which body each collider belongs to, the Bullet shape built from its
// data, and the collision objects of colliders that stand on their own.

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "engine/core/TypeName.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/internal/PhysicsWorld.h"
#include "engine/scene/GameObject.h"

namespace engine::detail {

namespace {

// Gives each collider its place in the physics world: a solid under a rigid body becomes part of
// that body, while a trigger, a controller's collider or a lone solid gets a collision object of
// its own. Dirty flags carry the work forward: ResolveAttachments handles Attachment flags and
// raises Shape flags, which RebuildShapes uses up, so attachments have to be resolved before
// shapes. RebuildShapes renews the colliders first and the bodies last, because a body is
// assembled from the finished shapes of its parts. Bullet holds raw pointers to the shapes, so a
// shape is taken out of use before it is destroyed.
constexpr float kDefaultMargin = 0.04f;

bool Finite(glm::vec3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

// What is wrong with a shape's data, if anything.
std::optional<std::string> ShapeProblem(const ColliderShape& shape)
{
    if (!Finite(shape.center))
        return "a centre that is not a number";
    switch (shape.kind) {
    case ColliderShapeKind::Box:
        // The finite test has to stand by itself: a NaN compares false with everything and would
        // slip through the negative test below. A size of zero passes, since BuildShape raises it
        // to kMinimumExtent.
        if (!Finite(shape.size))
            return "a size that is not a number";
        if (shape.size.x < 0 || shape.size.y < 0 || shape.size.z < 0)
            return fmt::format("a negative size ({}, {}, {})", shape.size.x, shape.size.y, shape.size.z);
        return std::nullopt;
    case ColliderShapeKind::Sphere:
        if (!std::isfinite(shape.radius) || shape.radius < 0)
            return fmt::format("a radius of {}", shape.radius);
        return std::nullopt;
    case ColliderShapeKind::Capsule:
        if (!std::isfinite(shape.radius) || shape.radius < 0)
            return fmt::format("a radius of {}", shape.radius);
        if (!std::isfinite(shape.height) || shape.height < 0)
            return fmt::format("a height of {}", shape.height);
        // BuildShape indexes the scale vector with the axis, so only 0, 1 and 2 may get through.
        if (shape.axis < 0 || shape.axis > 2)
            return fmt::format("an axis index of {}", shape.axis);
        return std::nullopt;
    }
    return "an unknown shape";
}

std::unique_ptr<btCollisionShape> BuildShape(const ColliderShape& shape, glm::vec3 scale)
{
    // A mirrored object has a negative scale, but extents must be positive, so only the magnitude
    // counts here. The mirroring survives in centerOffset, which uses the signed scale.
    const glm::vec3 s = glm::abs(scale);
    switch (shape.kind) {
    case ColliderShapeKind::Box: {
        // Bullet takes half extents. A size of (2, 1, 0) at scale (1, 2, 1) gives (1, 1, 0), and
        // the flat z is then raised to kMinimumExtent.
        const glm::vec3 half = glm::max(0.5f * shape.size * s, glm::vec3(kMinimumExtent));
        auto box = std::make_unique<btBoxShape>(ToBt(half));
        // The margin lies inside the box's extents, so it must not exceed the thinnest one: a half
        // extent of 0.02 gets a margin of 0.02 instead of 0.04.
        box->setMargin(std::min(kDefaultMargin, std::min({half.x, half.y, half.z})));
        return box;
    }
    case ColliderShapeKind::Sphere:
        // A sphere cannot be stretched, so the largest axis scale wins: radius 0.5 at scale (1, 3,
        // 2) becomes 1.5.
        return std::make_unique<btSphereShape>(std::max(shape.radius * std::max({s.x, s.y, s.z}), kMinimumExtent));
    case ColliderShapeKind::Capsule: {
        const int axis = shape.axis;
        // The two axes other than the capsule's own; for axis 1 these are 2 and 0. The larger
        // scale sets the radius, as for a sphere.
        const float across = std::max(s[(axis + 1) % 3], s[(axis + 2) % 3]);
        const float radius = std::max(shape.radius * across, kMinimumExtent);
        // The height includes both round caps, whereas Bullet wants just the part between their
        // centres. Height 2 with radius 0.5 leaves 1; height 0.5 with radius 0.5 would be
        // negative, so it becomes 0 and the capsule is a ball.
        const float cylinder = std::max(0.0f, shape.height * s[axis] - 2.0f * radius);
        if (axis == 0)
            return std::make_unique<btCapsuleShapeX>(radius, cylinder);
        if (axis == 2)
            return std::make_unique<btCapsuleShapeZ>(radius, cylinder);
        return std::make_unique<btCapsuleShape>(radius, cylinder);
    }
    }
    return std::make_unique<btSphereShape>(kMinimumExtent);
}

} // namespace

// ---- attachment ------------------------------------------------------------------------------

void PhysicsWorld::MarkSubtreeAttachDirty(GameObject& root)
{
    for (Collider* collider : root.GetComponentsInChildren<Collider>())
        if (collider->record_ != nullptr)
            collider->record_->dirty.Set(Dirty::Attachment);
}

// Searches from the collider's own object up through its parents, and the nearest Rigidbody that
// has a record wins. One without a record is passed over and the search goes on above it.
BodyRecord* PhysicsWorld::FindBody(const Collider& collider) const
{
    for (const GameObject* object = &collider.gameObject(); object != nullptr; object = object->parent())
        for (const auto& component : object->components())
            if (auto* rigidbody = dynamic_cast<Rigidbody*>(component.get()); rigidbody != nullptr && rigidbody->record_ != nullptr)
                return rigidbody->record_;
    return nullptr;
}

void PhysicsWorld::ResolveAttachments()
{
    for (auto& owned : colliders_) {
        ColliderRecord& record = *owned;
        if (!record.dirty.Has(Dirty::Attachment))
            continue;
        record.dirty.Clear(Dirty::Attachment);
        BodyRecord* target = record.controller != nullptr ? nullptr : FindBody(*record.collider);
        const bool asPart = target != nullptr && !record.trigger;
        // Nothing changed, so the body is spared a needless rebuild. The trigger comparison is
        // needed because a trigger and a lone solid both have asPart false.
        if (record.attached() && target == record.body && asPart == record.partOfBody() && record.trigger == (record.attachment == ColliderRecord::Attachment::OwnTrigger))
            continue;
        // Detach works from the old body and attachment, so it has to run before the new body is
        // written.
        Detach(record);
        record.body = target;
        Attach(record);
    }
    structureDirty_ = false;
}

void PhysicsWorld::Detach(ColliderRecord& record)
{
    if (!record.attached())
        return;
    if (BodyRecord* body = record.body) {
        if (record.partOfBody()) {
            EraseValue(body->solids, &record);
            // The body may still be using this collider's shape, directly or inside its compound.
            // Suspending it drops that use, and the Shape flag makes RebuildShapes assemble it
            // again without this part.
            SuspendBody(*body);
            body->dirty.Set(Dirty::Shape);
        } else {
            EraseValue(body->triggers, &record);
        }
    }
    // RemoveColliderObject reads record.body to decide whether to wake sleepers, so the body is
    // cleared only afterwards.
    RemoveColliderObject(record);
    record.body = nullptr;
    record.attachment = ColliderRecord::Attachment::None;
}

void PhysicsWorld::Attach(ColliderRecord& record)
{
    if (record.trigger)
        record.attachment = ColliderRecord::Attachment::OwnTrigger;
    else
        record.attachment = record.body != nullptr ? ColliderRecord::Attachment::Part : ColliderRecord::Attachment::OwnSolid;
    if (record.partOfBody()) {
        auto& solids = record.body->solids;
        // The solids stay sorted by serial, so the order of a body's parts does not depend on the
        // order in which they were attached.
        const auto at = std::upper_bound(solids.begin(), solids.end(), &record,
                                         [](const ColliderRecord* a, const ColliderRecord* b) { return a->serial < b->serial; });
        solids.insert(at, &record);
        record.body->dirty.Set(Dirty::Shape);
    } else if (record.body != nullptr) {
        record.body->triggers.push_back(&record);
    }
    // The pose is read at once, because RebuildShapes takes the scale from it and
    // AddColliderObject the position.
    if (!record.followsBodyStamp()) {
        const Transform& transform = record.collider->transform();
        record.pose = PoseOf(transform);
        record.stamp = StampOf(transform);
        record.dirty.Set(Dirty::Pose);
        if (record.pose.scale != record.appliedScale)
            record.dirty.Set(Dirty::Shape);
    }
}

// ---- shapes ----------------------------------------------------------------------------------

bool PhysicsWorld::RebuildColliderShape(ColliderRecord& record)
{
    const ColliderShape shape = record.collider->shape();
    const glm::vec3 scale = record.followsBodyStamp() ? record.body->pose.scale : record.pose.scale;
    // Must be worked out before the next two lines overwrite the values it compares with.
    const bool shapeStillFits = record.shape && record.shapeFits && shape == record.applied && scale == record.appliedScale;
    record.applied = shape;
    record.appliedScale = scale;
    record.dirty.Clear(Dirty::Shape);
    if (const auto problem = ShapeProblem(shape)) {
        // Logged once per run of bad data; the next valid shape resets the flag.
        if (!record.complained)
            Log::Error("{} on '{}' has {}; it takes no part in physics", ShortTypeName(typeid(*record.collider)),
                       DescribeObject(record.collider->gameObject()), *problem);
        record.complained = true;
        record.valid = false;
        record.shapeFits = false;
        return false;
    }
    record.complained = false;
    record.valid = true;
    record.centerOffset = shape.center * scale;
    if (!shapeStillFits)
        record.shape = BuildShape(shape, scale);
    record.shapeFits = true;
    return true;
}

void PhysicsWorld::RebuildShapes()
{
    for (auto& owned : colliders_) {
        ColliderRecord& record = *owned;
        if (!record.attached())
            continue;
        if (record.partOfBody()) {
            if (record.dirty.Has(Dirty::Shape)) {
                // The body may be using the old shape: take it out before the shape goes.
                SuspendBody(*record.body);
                record.body->dirty.Set(Dirty::Shape);
                RebuildColliderShape(record);
            }
            continue;
        }
        if (record.dirty.Has(Dirty::Shape)) {
            // Keeps the old shape alive until the object has the new one or has left the world. As
            // record.shape is now empty, RebuildColliderShape builds afresh.
            std::unique_ptr<btCollisionShape> old = std::move(record.shape);
            if (!RebuildColliderShape(record)) {
                RemoveColliderObject(record);
            } else if (record.objectInWorld) {
                record.object->setCollisionShape(record.shape.get());
                // Bullet caches a collision algorithm for each overlapping pair, chosen for the
                // old shape. Dropping these makes it choose again for the new one.
                world_->getBroadphase()->getOverlappingPairCache()->cleanProxyFromPairs(record.object->getBroadphaseHandle(), &dispatcher_);
                record.dirty.Set(Dirty::Pose);
            }
        }
        if (record.valid && !record.objectInWorld)
            AddColliderObject(record);
    }
    for (auto& owned : bodies_)
        if (owned->dirty.Has(Dirty::Shape))
            RebuildBody(*owned);
}

void PhysicsWorld::AddColliderObject(ColliderRecord& record)
{
    if (record.objectInWorld || !record.valid || !record.shape)
        return;
    if (!record.object)
        record.object = std::make_unique<btCollisionObject>();
    btCollisionObject& object = *record.object;
    object.setUserPointer(&record);
    object.setCollisionShape(record.shape.get());
    object.setFriction(kFriction);
    int flags = 0;
    // An object that belongs to a body or a controller moves along with it, hence kinematic; one
    // that stands alone is static.
    if (record.body != nullptr || record.controller != nullptr)
        flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
    else
        flags |= btCollisionObject::CF_STATIC_OBJECT;
    // Overlaps are still detected, but the solver pushes nothing apart.
    if (record.trigger)
        flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    object.setCollisionFlags(flags);
    // Static solids rest; everything else stays awake, so that a trigger placed or grown over a
    // sleeping body still notices it.
    const bool resting = (flags & btCollisionObject::CF_STATIC_OBJECT) != 0 && !record.trigger;
    object.forceActivationState(resting ? ISLAND_SLEEPING : DISABLE_DEACTIVATION);
    // Placed before it is added, so that Bullet computes the first bounds at the right spot. There
    // are no bounds in the world to refresh yet, hence false.
    PlaceColliderObject(record, false);
    world_->addCollisionObject(&object, 1, -1);
    record.objectInWorld = true;
    record.dirty.Clear(Dirty::Pose);
}

void PhysicsWorld::RemoveColliderObject(ColliderRecord& record)
{
    if (!record.objectInWorld)
        return;
    if (record.body == nullptr && record.controller == nullptr && !record.trigger)
        WakeBodiesAround(*record.object);
    world_->removeCollisionObject(record.object.get());
    record.objectInWorld = false;
}

void PhysicsWorld::PlaceColliderObject(ColliderRecord& record, bool refreshBounds)
{
    // A controller's capsule stays upright whichever way its object faces.
    const glm::quat rotation = record.controller != nullptr ? glm::quat(1.0f, 0.0f, 0.0f, 0.0f) : record.pose.rotation;
    // The centre offset turns with the object even for a controller; only the capsule's own
    // rotation is held fixed.
    record.object->setWorldTransform(FrameOf(record.pose.position + record.pose.rotation * record.centerOffset, rotation));
    record.object->setInterpolationWorldTransform(record.object->getWorldTransform());
    if (!refreshBounds)
        return;
    world_->updateSingleAabb(record.object.get());
    if (record.body == nullptr && record.controller == nullptr && !record.trigger)
        WakeBodiesAround(*record.object);
}

void PhysicsWorld::WakeBodiesAround(const btCollisionObject& object)
{
    // Bodies asleep where a solid was moved or taken away would otherwise hang in the air or stay inside it.
    struct Waker final : btBroadphaseAabbCallback {
        bool process(const btBroadphaseProxy* proxy) override
        {
            auto* other = static_cast<btCollisionObject*>(proxy->m_clientObject);
            if (!other->isStaticOrKinematicObject())
                other->activate(true);
            return true;
        }
    } waker;
    btVector3 low;
    btVector3 high;
    object.getCollisionShape()->getAabb(object.getWorldTransform(), low, high);
    // Widened by 0.1 on each side so that bodies merely resting against the surface are found too:
    // bounds from 0 to 1 are tested as -0.1 to 1.1.
    world_->getBroadphase()->aabbTest(low - btVector3(0.1f, 0.1f, 0.1f), high + btVector3(0.1f, 0.1f, 0.1f), waker);
}

} // namespace engine::detail
