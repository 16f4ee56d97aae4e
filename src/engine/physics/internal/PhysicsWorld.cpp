#include "engine/physics/internal/PhysicsWorld.h"

#include <algorithm>
#include <cmath>
#include <new>
#include <optional>
#include <string>

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "engine/core/TypeName.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/CharacterJoint.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/internal/ContactReports.h"
#include "engine/scene/GameObject.h"

namespace engine::detail {

namespace {

const btVector3 kGravity(0.0f, -9.81f, 0.0f);

constexpr float kFriction = 0.6f;
constexpr float kAngularDamping = 0.05f;
// A kinematic body that moves further than this in one step is taken to have been put somewhere
// (a pool placing it) rather than to have travelled there: it gets no velocity from the jump, so
// it does not fling what it touches or drags.
constexpr float kTeleportDistance = 2.0f;
// Shapes never shrink to nothing: a zero scale leaves a speck rather than a degenerate shape.
constexpr float kMinimumExtent = 1e-4f;
constexpr float kDefaultMargin = 0.04f;

std::uint64_t Mix(std::uint64_t hash, std::uint64_t value)
{
    return hash ^ (value + 0x9e3779b97f4a7c15ull + (hash << 6) + (hash >> 2));
}

bool Finite(glm::vec3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

glm::vec3 SafeDivide(glm::vec3 a, glm::vec3 b)
{
    auto divide = [](float x, float y) { return std::abs(y) < 1e-12f ? 0.0f : x / y; };
    return {divide(a.x, b.x), divide(a.y, b.y), divide(a.z, b.z)};
}

// What is wrong with a shape's data, if anything.
std::optional<std::string> ShapeProblem(const ColliderShape& shape)
{
    if (!Finite(shape.center))
        return "a centre that is not a number";
    switch (shape.kind) {
    case ColliderShapeKind::Box:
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
        if (shape.axis < 0 || shape.axis > 2)
            return fmt::format("an axis index of {}", shape.axis);
        return std::nullopt;
    }
    return "an unknown shape";
}

std::unique_ptr<btCollisionShape> BuildShape(const ColliderShape& shape, glm::vec3 scale)
{
    const glm::vec3 s = glm::abs(scale);
    switch (shape.kind) {
    case ColliderShapeKind::Box: {
        const glm::vec3 half = glm::max(0.5f * shape.size * s, glm::vec3(kMinimumExtent));
        auto box = std::make_unique<btBoxShape>(ToBt(half));
        box->setMargin(std::min(kDefaultMargin, std::min({half.x, half.y, half.z})));
        return box;
    }
    case ColliderShapeKind::Sphere:
        return std::make_unique<btSphereShape>(std::max(shape.radius * std::max({s.x, s.y, s.z}), kMinimumExtent));
    case ColliderShapeKind::Capsule: {
        const int axis = shape.axis;
        const float across = std::max(s[(axis + 1) % 3], s[(axis + 2) % 3]);
        const float radius = std::max(shape.radius * across, kMinimumExtent);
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

btTransform FrameOf(glm::vec3 position, glm::quat rotation) { return btTransform(ToBt(rotation), ToBt(position)); }

// Decides the pairs the broadphase keeps, so that pairs the rules exclude never reach the
// narrowphase at all.
class PairFilter final : public btOverlapFilterCallback {
public:
    explicit PairFilter(const PhysicsWorld& world) : world_(world) {}

    bool needBroadphaseCollision(btBroadphaseProxy* proxy0, btBroadphaseProxy* proxy1) const override
    {
        const auto* a = static_cast<const btCollisionObject*>(proxy0->m_clientObject);
        const auto* b = static_cast<const btCollisionObject*>(proxy1->m_clientObject);
        if (a->getUserPointer() == nullptr || b->getUserPointer() == nullptr)
            return true;
        return world_.ShouldPair(world_.ParticipantOf(*a), world_.ParticipantOf(*b));
    }

private:
    const PhysicsWorld& world_;
};

template <typename T>
void EraseValue(std::vector<T>& list, const T& value)
{
    list.erase(std::remove(list.begin(), list.end(), value), list.end());
}

} // namespace

// ---- helpers shared by the module ------------------------------------------------------------

WorldPose PoseOf(const Transform& transform) { return {transform.position(), transform.rotation(), transform.lossyScale()}; }

btTransform ToBt(const WorldPose& pose) { return FrameOf(pose.position, pose.rotation); }

ChainStamp StampOf(const Transform& transform)
{
    ChainStamp stamp;
    stamp.transform = &transform;
    stamp.world = transform.worldVersion();
    for (const Transform* each = &transform; each != nullptr; each = each->parent()) {
        const auto address = reinterpret_cast<std::uintptr_t>(each);
        stamp.identity = Mix(stamp.identity, address);
        stamp.versions = Mix(Mix(stamp.versions, address), each->version());
        ++stamp.depth;
    }
    return stamp;
}

bool StillHolds(const ChainStamp& stamp) { return stamp.transform != nullptr && stamp.transform->worldVersion() == stamp.world; }

std::string DescribeObject(const GameObject& object)
{
    std::string path = object.name();
    for (const GameObject* up = object.parent(); up != nullptr; up = up->parent())
        path = up->name() + "/" + path;
    return path;
}

bool ColliderRecord::followsBodyStamp() const
{
    return partOfBody() && &collider->gameObject() == &body->rigidbody->gameObject();
}

bool BodyRecord::kinematic() const { return body->isKinematicObject(); }

ColliderRecord* BodyRecord::SolidAt(int childIndex) const
{
    if (!usesCompound)
        return parts.size() == 1 ? parts.front() : nullptr;
    if (childIndex < 0 || childIndex >= static_cast<int>(parts.size()))
        return nullptr;
    return parts[static_cast<std::size_t>(childIndex)];
}

// ---- the world -------------------------------------------------------------------------------

namespace {
// Made on first use and never destroyed: components that die during static destruction may
// still report to it.
PhysicsWorld* theWorld = nullptr;
} // namespace

PhysicsWorld& PhysicsWorld::Get()
{
    if (theWorld == nullptr)
        theWorld = new PhysicsWorld();
    return *theWorld;
}

PhysicsWorld* PhysicsWorld::IfMade() { return theWorld; }

PhysicsWorld::PhysicsWorld() : dispatcher_(&configuration_)
{
    world_ = std::make_unique<btDiscreteDynamicsWorld>(&dispatcher_, &broadphase_, &solver_, &configuration_);
    world_->setGravity(kGravity);
    // Static objects get their bounds refreshed when they move; the rest by the step.
    world_->setForceUpdateAllAabbs(false);
    filter_ = std::make_unique<PairFilter>(*this);
    world_->getPairCache()->setOverlapFilterCallback(filter_.get());
    reports_ = std::make_unique<ContactReports>(*this);
    placeholder_ = std::make_unique<btSphereShape>(kMinimumExtent);
}

ColliderRecord* PhysicsWorld::FindLive(std::uint64_t colliderId) const
{
    const auto it = std::lower_bound(live_.begin(), live_.end(), colliderId, [](const auto& entry, std::uint64_t id) { return entry.first < id; });
    return it != live_.end() && it->first == colliderId ? it->second : nullptr;
}

// ---- records kept for reuse ------------------------------------------------------------------

std::unique_ptr<ColliderRecord> PhysicsWorld::TakeColliderRecord(const Collider& collider)
{
    if (restingColliders_.empty())
        return std::make_unique<ColliderRecord>();
    // Its own record if it has been here before, else the one that has rested longest.
    auto taken = std::find_if(restingColliders_.begin(), restingColliders_.end(), [&collider](const auto& record) {
        return record->collider == &collider && record->serial == collider.creationSerial();
    });
    const bool own = taken != restingColliders_.end();
    if (!own)
        taken = restingColliders_.begin();
    std::unique_ptr<ColliderRecord> record = std::move(*taken);
    restingColliders_.erase(taken);

    // A shape built from the data it had can serve again; everything else starts afresh.
    std::unique_ptr<btCollisionShape> shape = own && record->shapeFits ? std::move(record->shape) : nullptr;
    const ColliderShape applied = record->applied;
    const glm::vec3 appliedScale = record->appliedScale;
    std::unique_ptr<btCollisionObject> object = std::move(record->object);
    *record = ColliderRecord{};
    if (shape) {
        record->shape = std::move(shape);
        record->applied = applied;
        record->appliedScale = appliedScale;
        record->shapeFits = true;
    }
    if (object) {
        // Made again in place: a collision object that was in the world keeps traces of it.
        object->~btCollisionObject();
        new (object.get()) btCollisionObject();
        record->object = std::move(object);
    }
    return record;
}

std::unique_ptr<BodyRecord> PhysicsWorld::TakeBodyRecord(const Rigidbody& rigidbody)
{
    btRigidBody::btRigidBodyConstructionInfo info(1.0f, nullptr, placeholder_.get(), btVector3(1, 1, 1));
    info.m_friction = kFriction;
    info.m_angularDamping = kAngularDamping;
    info.m_linearSleepingThreshold = rigidbody.sleepLinearThreshold();
    info.m_angularSleepingThreshold = rigidbody.sleepAngularThreshold();
    if (restingBodies_.empty()) {
        auto record = std::make_unique<BodyRecord>();
        record->body = std::make_unique<btRigidBody>(info);
        // Room for the one collider most bodies get, which may come only in the middle of play.
        record->solids.reserve(1);
        record->parts.reserve(1);
        return record;
    }
    std::unique_ptr<BodyRecord> record = std::move(restingBodies_.back());
    restingBodies_.pop_back();
    // The lists keep their room; the body is made again in place from the same settings a new
    // one gets.
    std::unique_ptr<btRigidBody> body = std::move(record->body);
    std::vector<ColliderRecord*> solids = std::move(record->solids);
    std::vector<ColliderRecord*> parts = std::move(record->parts);
    std::vector<ColliderRecord*> triggers = std::move(record->triggers);
    std::vector<JointRecord*> joints = std::move(record->joints);
    *record = BodyRecord{};
    solids.clear();
    parts.clear();
    triggers.clear();
    joints.clear();
    record->solids = std::move(solids);
    record->parts = std::move(parts);
    record->triggers = std::move(triggers);
    record->joints = std::move(joints);
    body->~btRigidBody();
    new (body.get()) btRigidBody(info);
    record->body = std::move(body);
    return record;
}

// ---- joining and leaving ---------------------------------------------------------------------

void PhysicsWorld::Join(Collider& collider)
{
    if (collider.record_ != nullptr)
        return;
    std::unique_ptr<ColliderRecord> record = TakeColliderRecord(collider);
    record->collider = &collider;
    record->controller = dynamic_cast<CharacterController*>(&collider);
    record->id = nextId_++;
    record->serial = collider.creationSerial();
    record->trigger = record->controller == nullptr && collider.isTrigger;
    record->layer = collider.gameObject().layer();
    collider.record_ = record.get();
    live_.emplace_back(record->id, record.get());
    colliders_.push_back(std::move(record));
    structureDirty_ = true;
}

void PhysicsWorld::Leave(Collider& collider)
{
    ColliderRecord* record = collider.record_;
    if (record == nullptr)
        return;
    Detach(*record);
    RemoveColliderObject(*record);
    const auto entry = std::lower_bound(live_.begin(), live_.end(), record->id, [](const auto& each, std::uint64_t id) { return each.first < id; });
    if (entry != live_.end() && entry->second == record)
        live_.erase(entry);
    collider.record_ = nullptr;
    const auto owned = std::find_if(colliders_.begin(), colliders_.end(), [record](const auto& each) { return each.get() == record; });
    if (owned != colliders_.end()) {
        restingColliders_.push_back(std::move(*owned));
        colliders_.erase(owned);
    }
}

void PhysicsWorld::Join(Rigidbody& rigidbody)
{
    if (rigidbody.record_ != nullptr)
        return;
    std::unique_ptr<BodyRecord> record = TakeBodyRecord(rigidbody);
    record->rigidbody = &rigidbody;
    record->id = nextId_++;
    record->layer = rigidbody.gameObject().layer();
    record->body->setUserPointer(record.get());
    record->body->setLinearVelocity(ToBt(rigidbody.pendingVelocity_));
    record->body->setAngularVelocity(ToBt(rigidbody.pendingAngularVelocity_));
    rigidbody.record_ = record.get();
    bodies_.push_back(std::move(record));
    MarkSubtreeAttachDirty(rigidbody.gameObject());
    structureDirty_ = true;
    orderDirty_ = true;
}

void PhysicsWorld::Leave(Rigidbody& rigidbody)
{
    BodyRecord* record = rigidbody.record_;
    if (record == nullptr)
        return;
    RemoveBody(*record, true);
    // Its colliders find their new place (another body, or static) at the next sync.
    for (auto* list : {&record->solids, &record->triggers})
        for (ColliderRecord* collider : *list) {
            RemoveColliderObject(*collider);
            collider->body = nullptr;
            collider->attached = false;
            collider->attachedAsPart = false;
            collider->attachDirty = true;
        }
    rigidbody.record_ = nullptr;
    rigidbody.pendingVelocity_ = glm::vec3(0.0f);
    rigidbody.pendingAngularVelocity_ = glm::vec3(0.0f);
    EraseValue(writeOrder_, record);
    for (auto& other : bodies_)
        if (other->parentBody == record)
            other->parentBody = nullptr;
    const auto owned = std::find_if(bodies_.begin(), bodies_.end(), [record](const auto& each) { return each.get() == record; });
    if (owned != bodies_.end()) {
        restingBodies_.push_back(std::move(*owned));
        bodies_.erase(owned);
    }
    structureDirty_ = true;
    orderDirty_ = true;
}

void PhysicsWorld::Join(CharacterJoint& joint)
{
    if (joint.record_ != nullptr)
        return;
    auto record = std::make_unique<JointRecord>();
    record->joint = &joint;
    joint.record_ = record.get();
    joints_.push_back(std::move(record));
    orderDirty_ = true;
}

void PhysicsWorld::Leave(CharacterJoint& joint)
{
    JointRecord* record = joint.record_;
    if (record == nullptr)
        return;
    Disconnect(*record);
    joint.record_ = nullptr;
    std::erase_if(joints_, [record](const auto& each) { return each.get() == record; });
}

void PhysicsWorld::MarkSubtreeAttachDirty(GameObject& root)
{
    for (Collider* collider : root.GetComponentsInChildren<Collider>())
        if (collider->record_ != nullptr)
            collider->record_->attachDirty = true;
}

// ---- sync ------------------------------------------------------------------------------------

void PhysicsWorld::Sync(bool beforeStep)
{
    if (syncing_ || stepping_)
        return;
    syncing_ = true;
    CheckColliderData();
    CheckStamps();
    if (structureDirty_)
        ResolveAttachments();
    RebuildShapes();
    if (refilter_)
        RefilterAll();
    FollowTransforms(beforeStep);
    if (orderDirty_)
        SortBodies();
    ResolveJoints();
    syncing_ = false;
}

void PhysicsWorld::CheckColliderData()
{
    for (auto& owned : colliders_) {
        ColliderRecord& record = *owned;
        const Collider& collider = *record.collider;
        const bool trigger = record.controller == nullptr && collider.isTrigger;
        if (trigger != record.trigger) {
            record.trigger = trigger;
            record.attachDirty = true;
            structureDirty_ = true;
        }
        if (!(collider.shape() == record.applied))
            record.shapeDirty = true;
        const int layer = collider.gameObject().layer();
        if (layer != record.layer) {
            record.layer = layer;
            if (record.objectInWorld) {
                RemoveColliderObject(record);
                AddColliderObject(record);
            }
        }
    }
}

void PhysicsWorld::CheckStamps()
{
    // Stamps change only with transform writes: with none since the last look, only the layers
    // (which are not transform writes) need a look.
    const std::uint64_t writes = Transform::writeCount();
    const bool anyWrite = writes != checkedWrites_;
    checkedWrites_ = writes;
    for (auto& owned : bodies_) {
        BodyRecord& body = *owned;
        if (anyWrite || body.stampUnread)
            CheckStamp(body);
        const int layer = body.rigidbody->gameObject().layer();
        if (layer != body.layer) {
            body.layer = layer;
            if (body.inWorld) {
                RemoveBody(body, false);
                AddBody(body);
            }
        }
    }
    for (auto& owned : colliders_) {
        ColliderRecord& record = *owned;
        if (record.attached && record.followsBodyStamp())
            continue;
        if (anyWrite || record.stampUnread)
            CheckStamp(record);
    }
}

void PhysicsWorld::CheckStamp(BodyRecord& body)
{
    if (!body.stampUnread && StillHolds(body.stamp))
        return;
    body.stampUnread = false;
    const Transform& transform = body.rigidbody->transform();
    const ChainStamp stamp = StampOf(transform);
    if (stamp.identity != body.stamp.identity)
        orderDirty_ = true;
    if (stamp.versions != body.stamp.versions) {
        body.pose = PoseOf(transform);
        body.poseDirty = true;
        if (body.pose.scale != body.scale) {
            body.scale = body.pose.scale;
            body.shapeDirty = true;
            for (ColliderRecord* part : body.solids)
                if (part->followsBodyStamp())
                    part->shapeDirty = true;
        }
    }
    body.stamp = stamp;
}

void PhysicsWorld::CheckStamp(ColliderRecord& record)
{
    if (!record.stampUnread && StillHolds(record.stamp))
        return;
    record.stampUnread = false;
    const Transform& transform = record.collider->transform();
    const ChainStamp stamp = StampOf(transform);
    if (stamp.identity != record.stamp.identity) {
        record.attachDirty = true;
        structureDirty_ = true;
    }
    if (stamp.versions != record.stamp.versions) {
        record.pose = PoseOf(transform);
        record.poseDirty = true;
        if (record.pose.scale != record.appliedScale)
            record.shapeDirty = true;
    }
    record.stamp = stamp;
}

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
        if (!record.attachDirty)
            continue;
        record.attachDirty = false;
        BodyRecord* target = record.controller != nullptr ? nullptr : FindBody(*record.collider);
        const bool asPart = target != nullptr && !record.trigger;
        if (record.attached && target == record.body && asPart == record.attachedAsPart && record.trigger == record.attachedTrigger)
            continue;
        Detach(record);
        record.body = target;
        Attach(record);
    }
    structureDirty_ = false;
}

void PhysicsWorld::Detach(ColliderRecord& record)
{
    if (!record.attached)
        return;
    if (BodyRecord* body = record.body) {
        if (record.attachedAsPart) {
            EraseValue(body->solids, &record);
            SuspendBody(*body);
            body->shapeDirty = true;
        } else {
            EraseValue(body->triggers, &record);
        }
    }
    RemoveColliderObject(record);
    record.body = nullptr;
    record.attached = false;
    record.attachedAsPart = false;
}

void PhysicsWorld::Attach(ColliderRecord& record)
{
    record.attached = true;
    record.attachedAsPart = record.body != nullptr && !record.trigger;
    record.attachedTrigger = record.trigger;
    if (record.attachedAsPart) {
        auto& solids = record.body->solids;
        const auto at = std::upper_bound(solids.begin(), solids.end(), &record,
                                         [](const ColliderRecord* a, const ColliderRecord* b) { return a->serial < b->serial; });
        solids.insert(at, &record);
        record.body->shapeDirty = true;
    } else if (record.body != nullptr) {
        record.body->triggers.push_back(&record);
    }
    if (!record.followsBodyStamp()) {
        const Transform& transform = record.collider->transform();
        record.pose = PoseOf(transform);
        record.stamp = StampOf(transform);
        record.poseDirty = true;
        if (record.pose.scale != record.appliedScale)
            record.shapeDirty = true;
    }
}

// ---- shapes ----------------------------------------------------------------------------------

bool PhysicsWorld::RebuildColliderShape(ColliderRecord& record)
{
    const ColliderShape shape = record.collider->shape();
    const glm::vec3 scale = record.followsBodyStamp() ? record.body->pose.scale : record.pose.scale;
    const bool shapeStillFits = record.shape && record.shapeFits && shape == record.applied && scale == record.appliedScale;
    record.applied = shape;
    record.appliedScale = scale;
    record.shapeDirty = false;
    if (const auto problem = ShapeProblem(shape)) {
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
        if (!record.attached)
            continue;
        if (record.attachedAsPart) {
            if (record.shapeDirty) {
                // The body may be using the old shape: take it out before the shape goes.
                SuspendBody(*record.body);
                record.body->shapeDirty = true;
                RebuildColliderShape(record);
            }
            continue;
        }
        if (record.shapeDirty) {
            std::unique_ptr<btCollisionShape> old = std::move(record.shape);
            if (!RebuildColliderShape(record)) {
                RemoveColliderObject(record);
            } else if (record.objectInWorld) {
                record.object->setCollisionShape(record.shape.get());
                world_->getBroadphase()->getOverlappingPairCache()->cleanProxyFromPairs(record.object->getBroadphaseHandle(), &dispatcher_);
                record.poseDirty = true;
            }
        }
        if (record.valid && !record.objectInWorld)
            AddColliderObject(record);
    }
    for (auto& owned : bodies_)
        if (owned->shapeDirty)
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
    if (record.body != nullptr || record.controller != nullptr)
        flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
    else
        flags |= btCollisionObject::CF_STATIC_OBJECT;
    if (record.trigger)
        flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    object.setCollisionFlags(flags);
    // Static solids rest; everything else stays awake, so that a trigger placed or grown over a
    // sleeping body still notices it.
    const bool resting = (flags & btCollisionObject::CF_STATIC_OBJECT) != 0 && !record.trigger;
    object.forceActivationState(resting ? ISLAND_SLEEPING : DISABLE_DEACTIVATION);
    PlaceColliderObject(record, false);
    world_->addCollisionObject(&object, 1, -1);
    record.objectInWorld = true;
    record.poseDirty = false;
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
    world_->getBroadphase()->aabbTest(low - btVector3(0.1f, 0.1f, 0.1f), high + btVector3(0.1f, 0.1f, 0.1f), waker);
}

// ---- bodies ----------------------------------------------------------------------------------

btTransform PhysicsWorld::ChildTransform(const BodyRecord& body, const ColliderRecord& part) const
{
    const WorldPose& pose = part.followsBodyStamp() ? body.pose : part.pose;
    const btTransform child = FrameOf(pose.position + pose.rotation * part.centerOffset, pose.rotation);
    return ToBt(body.pose).inverse() * child;
}

void PhysicsWorld::SuspendBody(BodyRecord& body)
{
    RemoveBody(body, false);
    body.body->setCollisionShape(placeholder_.get());
    body.usesCompound = false;
}

void PhysicsWorld::RebuildBody(BodyRecord& body)
{
    SuspendBody(body);
    body.shapeDirty = false;
    body.parts.clear();
    for (ColliderRecord* solid : body.solids)
        if (solid->valid && solid->shape)
            body.parts.push_back(solid);

    btCollisionShape* shape = placeholder_.get();
    body.objectToBody = btTransform::getIdentity();
    if (body.parts.size() == 1 && body.parts.front()->followsBodyStamp()) {
        shape = body.parts.front()->shape.get();
        body.objectToBody.setOrigin(ToBt(body.parts.front()->centerOffset));
    } else if (!body.parts.empty()) {
        body.compound = std::make_unique<btCompoundShape>(false, static_cast<int>(body.parts.size()));
        for (ColliderRecord* part : body.parts)
            body.compound->addChildShape(ChildTransform(body, *part), part->shape.get());
        shape = body.compound.get();
        body.usesCompound = true;
    }
    body.body->setCollisionShape(shape);
    ApplyMassAndFlags(body);
    PlaceBody(body, true, false);
    AddBody(body);
    for (JointRecord* joint : body.joints)
        joint->framesDirty = true;
}

float PhysicsWorld::MassOf(BodyRecord& body)
{
    const float mass = body.rigidbody->mass();
    if (std::isfinite(mass) && mass > 0)
        return mass;
    if (!body.complainedMass)
        Log::Error("Rigidbody on '{}' has a mass of {}; it moves as if it weighed 1", DescribeObject(body.rigidbody->gameObject()), mass);
    body.complainedMass = true;
    return 1.0f;
}

void PhysicsWorld::ApplyMassAndFlags(BodyRecord& body)
{
    const Rigidbody& settings = *body.rigidbody;
    btRigidBody& rigid = *body.body;
    const int flags = rigid.getCollisionFlags() & ~(btCollisionObject::CF_KINEMATIC_OBJECT | btCollisionObject::CF_STATIC_OBJECT);
    if (settings.isKinematic()) {
        rigid.setMassProps(0.0f, btVector3(0, 0, 0));
        rigid.setCollisionFlags(flags | btCollisionObject::CF_KINEMATIC_OBJECT);
        rigid.forceActivationState(DISABLE_DEACTIVATION);
    } else {
        const float mass = MassOf(body);
        btVector3 inertia(0.1f * mass, 0.1f * mass, 0.1f * mass);
        if (!body.parts.empty())
            rigid.getCollisionShape()->calculateLocalInertia(mass, inertia);
        rigid.setMassProps(mass, inertia);
        rigid.setCollisionFlags(flags);
        if (rigid.getActivationState() == DISABLE_DEACTIVATION || rigid.getActivationState() == ISLAND_SLEEPING)
            rigid.forceActivationState(ACTIVE_TAG);
        rigid.setDeactivationTime(0);
    }
    rigid.updateInertiaTensor();
    rigid.setAngularFactor(settings.freezeRotation() ? 0.0f : 1.0f);
    rigid.setFlags(rigid.getFlags() | BT_DISABLE_WORLD_GRAVITY);
    rigid.setGravity(settings.useGravity() ? kGravity : btVector3(0, 0, 0));
}

void PhysicsWorld::ApplyMotionSettings(BodyRecord& body)
{
    btRigidBody& rigid = *body.body;
    const bool kinematicChanged = rigid.isKinematicObject() != body.rigidbody->isKinematic();
    const bool wasInWorld = body.inWorld;
    if (kinematicChanged && wasInWorld)
        RemoveBody(body, false); // the pair rules change with it
    ApplyMassAndFlags(body);
    if (kinematicChanged) {
        rigid.setLinearVelocity(btVector3(0, 0, 0));
        rigid.setAngularVelocity(btVector3(0, 0, 0));
        rigid.setInterpolationWorldTransform(rigid.getWorldTransform());
    }
    if (body.rigidbody->freezeRotation())
        rigid.setAngularVelocity(btVector3(0, 0, 0));
    if (kinematicChanged && wasInWorld)
        AddBody(body);
    if (!rigid.isKinematicObject())
        rigid.activate(true);
}

void PhysicsWorld::SetVelocity(BodyRecord& body, glm::vec3 velocity)
{
    if (body.kinematic())
        return;
    body.body->setLinearVelocity(ToBt(velocity));
    body.body->activate(true);
}

void PhysicsWorld::SetAngularVelocity(BodyRecord& body, glm::vec3 angularVelocity)
{
    if (body.kinematic() || body.rigidbody->freezeRotation())
        return;
    body.body->setAngularVelocity(ToBt(angularVelocity));
    body.body->activate(true);
}

void PhysicsWorld::WakeUp(BodyRecord& body)
{
    if (!body.kinematic())
        body.body->activate(true);
}

void PhysicsWorld::Sleep(BodyRecord& body)
{
    if (body.kinematic() || !body.inWorld)
        return;
    btRigidBody& rigid = *body.body;
    rigid.setLinearVelocity(btVector3(0, 0, 0));
    rigid.setAngularVelocity(btVector3(0, 0, 0));
    rigid.forceActivationState(ISLAND_SLEEPING);
}

void PhysicsWorld::AddBody(BodyRecord& body)
{
    if (body.inWorld)
        return;
    world_->addRigidBody(body.body.get(), 1, -1);
    body.inWorld = true;
}

void PhysicsWorld::RemoveBody(BodyRecord& body, bool forGood)
{
    if (forGood) {
        // Disconnecting takes each joint off this list; front first keeps the order Bullet's
        // constraint list is left in.
        while (!body.joints.empty()) {
            JointRecord* joint = body.joints.front();
            Disconnect(*joint);
            if (!body.joints.empty() && body.joints.front() == joint)
                std::erase(body.joints, joint);
        }
    } else {
        for (JointRecord* joint : body.joints)
            SuspendJoint(*joint);
    }
    if (!body.inWorld)
        return;
    if (forGood)
        WakeBodiesAround(*body.body);
    world_->removeRigidBody(body.body.get());
    body.inWorld = false;
}

void PhysicsWorld::PlaceBody(BodyRecord& body, bool teleport, bool refreshBounds)
{
    btRigidBody& rigid = *body.body;
    const btTransform target = ToBt(body.pose) * body.objectToBody;
    if (rigid.isKinematicObject() && !teleport) {
        if ((target.getOrigin() - rigid.getWorldTransform().getOrigin()).length() > kTeleportDistance)
            rigid.setInterpolationWorldTransform(target);
        rigid.setWorldTransform(target);
    } else {
        rigid.setWorldTransform(target);
        rigid.setInterpolationWorldTransform(target);
        if (!rigid.isKinematicObject())
            rigid.activate(true);
    }
    if (refreshBounds && body.inWorld)
        world_->updateSingleAabb(&rigid);
}

void PhysicsWorld::FollowTransforms(bool beforeStep)
{
    for (auto& owned : bodies_) {
        BodyRecord& body = *owned;
        if (!body.poseDirty)
            continue;
        body.poseDirty = false;
        if (!body.inWorld)
            continue;
        PlaceBody(body, false, !beforeStep);
        // A body asleep on a joint does not notice its kinematic partner moving away.
        if (body.kinematic())
            for (JointRecord* joint : body.joints)
                if (BodyRecord* other = joint->own == &body ? joint->connected : joint->own; other != nullptr && !other->kinematic())
                    other->body->activate();
    }
    for (auto& owned : colliders_) {
        ColliderRecord& record = *owned;
        if (!record.poseDirty)
            continue;
        record.poseDirty = false;
        if (record.objectInWorld) {
            PlaceColliderObject(record, true);
        } else if (record.attachedAsPart && record.body->usesCompound && record.body->inWorld && !record.followsBodyStamp()) {
            BodyRecord& body = *record.body;
            const auto index = std::find(body.parts.begin(), body.parts.end(), &record) - body.parts.begin();
            if (index < static_cast<std::ptrdiff_t>(body.parts.size())) {
                body.compound->updateChildTransform(static_cast<int>(index), ChildTransform(body, record), true);
                world_->updateSingleAabb(body.body.get());
            }
        }
    }
}

void PhysicsWorld::SortBodies()
{
    writeOrder_.clear();
    for (auto& owned : bodies_) {
        BodyRecord& body = *owned;
        body.parentBody = nullptr;
        for (const GameObject* up = body.rigidbody->gameObject().parent(); up != nullptr && body.parentBody == nullptr; up = up->parent())
            if (const auto* rigidbody = up->GetComponent<Rigidbody>(); rigidbody != nullptr && rigidbody->record_ != nullptr)
                body.parentBody = rigidbody->record_;
        writeOrder_.push_back(&body);
    }
    // Plain sorts on keys without ties: a stable sort would take a buffer from the heap each time.
    std::sort(writeOrder_.begin(), writeOrder_.end(), [](const BodyRecord* a, const BodyRecord* b) {
        return a->stamp.depth != b->stamp.depth ? a->stamp.depth < b->stamp.depth : a->id < b->id;
    });
    for (std::size_t i = 0; i < joints_.size(); ++i) {
        joints_[i]->depth = StampOf(joints_[i]->joint->transform()).depth;
        joints_[i]->order = i;
    }
    std::sort(joints_.begin(), joints_.end(), [](const auto& a, const auto& b) { return a->depth != b->depth ? a->depth < b->depth : a->order < b->order; });
    orderDirty_ = false;
}

void PhysicsWorld::RefilterAll()
{
    for (auto& owned : bodies_)
        if (owned->inWorld) {
            RemoveBody(*owned, false);
            AddBody(*owned);
        }
    for (auto& owned : colliders_)
        if (owned->objectInWorld) {
            RemoveColliderObject(*owned);
            AddColliderObject(*owned);
        }
    refilter_ = false;
}

// ---- stepping --------------------------------------------------------------------------------

void PhysicsWorld::Step(float seconds)
{
    if (bodies_.empty() && colliders_.empty()) {
        reports_->Clear();
        return;
    }
    Sync(true);
    stepping_ = true;
    for (auto& owned : bodies_)
        if (owned->inWorld && !owned->kinematic())
            owned->velocityBeforeStep = owned->body->getLinearVelocity();
    world_->stepSimulation(seconds, 0);
    ProjectJoints();
    WriteBack();
    stepping_ = false;
    reports_->AfterStep();
}

void PhysicsWorld::WriteBack()
{
    bool anyWritten = false;
    for (BodyRecord* body : writeOrder_) {
        body->written = false;
        if (!body->inWorld || body->kinematic())
            continue;
        // A body whose parent body moved has been carried along by its transform: put it back
        // where the simulation has it even when it sleeps.
        const bool carried = body->parentBody != nullptr && body->parentBody->written;
        if (!body->body->isActive() && !carried)
            continue;
        const btTransform objectWorld = body->body->getWorldTransform() * body->objectToBody.inverse();
        const glm::vec3 position = ToGlm(objectWorld.getOrigin());
        const glm::quat rotation = ToGlm(objectWorld.getRotation());
        Transform& transform = body->rigidbody->transform();
        if (const Transform* parent = transform.parent()) {
            const bool parentIsBody = carried && &body->parentBody->rigidbody->transform() == parent;
            const WorldPose up = parentIsBody ? body->parentBody->pose : PoseOf(*parent);
            const glm::quat inverse = glm::inverse(up.rotation);
            transform.SetLocalPositionAndRotation(SafeDivide(inverse * (position - up.position), up.scale), inverse * rotation);
        } else {
            transform.SetLocalPositionAndRotation(position, rotation);
        }
        body->pose.position = position;
        body->pose.rotation = rotation;
        body->written = true;
        anyWritten = true;
    }
    if (!anyWritten)
        return;
    // Our own writes are not moves by the game: take the stamps again so the next sync ignores them.
    for (BodyRecord* body : writeOrder_) {
        if (!body->written)
            continue;
        body->stamp = StampOf(body->rigidbody->transform());
        for (ColliderRecord* trigger : body->triggers) {
            const Transform& transform = trigger->collider->transform();
            trigger->stamp = StampOf(transform);
            trigger->pose = PoseOf(transform);
            if (trigger->objectInWorld)
                PlaceColliderObject(*trigger, false);
        }
        for (ColliderRecord* part : body->solids)
            if (!part->followsBodyStamp()) {
                part->stamp = StampOf(part->collider->transform());
                part->pose = PoseOf(part->collider->transform());
            }
    }
}

// ---- pair rules ------------------------------------------------------------------------------

Participant PhysicsWorld::ParticipantOf(const btCollisionObject& object) const
{
    const auto* entry = static_cast<const WorldEntry*>(object.getUserPointer());
    Participant participant;
    if (entry->kind == WorldEntry::Kind::Body) {
        const auto* body = static_cast<const BodyRecord*>(entry);
        participant.body = body;
        participant.layer = body->layer;
        participant.moving = true;
        participant.dynamic = !body->kinematic();
        participant.empty = body->parts.empty();
        return participant;
    }
    const auto* record = static_cast<const ColliderRecord*>(entry);
    participant.body = record->body;
    participant.layer = record->layer;
    participant.trigger = record->trigger;
    participant.moving = record->body != nullptr || record->controller != nullptr;
    return participant;
}

bool PhysicsWorld::ShouldPair(const Participant& a, const Participant& b) const
{
    if (a.empty || b.empty)
        return false;
    if (a.body != nullptr && a.body == b.body)
        return false;
    if (IgnoresLayers(a.layer, b.layer))
        return false;
    // Triggers notice anything that moves; solids only meet when the simulation moves one of them.
    if (a.trigger || b.trigger)
        return a.moving || b.moving;
    return a.dynamic || b.dynamic;
}

ColliderRecord* PhysicsWorld::ColliderAt(const btCollisionObject* object, int childIndex)
{
    const auto* entry = static_cast<const WorldEntry*>(object->getUserPointer());
    if (entry == nullptr)
        return nullptr;
    if (entry->kind == WorldEntry::Kind::Collider)
        return const_cast<ColliderRecord*>(static_cast<const ColliderRecord*>(entry));
    return static_cast<const BodyRecord*>(entry)->SolidAt(childIndex);
}

void PhysicsWorld::SetIgnoreLayerCollision(int a, int b, bool ignore)
{
    if (a < 0 || a > 31 || b < 0 || b > 31) {
        Log::Error("IgnoreLayerCollision: layers {} and {} must both be within 0..31", a, b);
        return;
    }
    const bool before = IgnoresLayers(a, b);
    if (ignore) {
        ignoreMasks_[a] |= 1u << b;
        ignoreMasks_[b] |= 1u << a;
    } else {
        ignoreMasks_[a] &= ~(1u << b);
        ignoreMasks_[b] &= ~(1u << a);
    }
    if (before != ignore)
        refilter_ = true;
}

Physics::Census PhysicsWorld::Count() const
{
    Physics::Census census;
    for (const auto& body : bodies_)
        census.bodies += body->inWorld ? 1 : 0;
    for (const auto& record : colliders_)
        census.colliders += (record->objectInWorld || (record->attachedAsPart && record->body->inWorld
                                                       && std::find(record->body->parts.begin(), record->body->parts.end(), record.get()) != record->body->parts.end()))
                                ? 1
                                : 0;
    for (const auto& joint : joints_)
        census.joints += joint->constraintInWorld ? 1 : 0;
    census.contacts = reports_->touchingCount();
    return census;
}

} // namespace engine::detail
