/*
 * Keeps the Bullet world together with a record for each collider, rigidbody and joint that has
 * joined it. Join and Leave mostly do bookkeeping and raise dirty flags; the next Sync turns those
 * into changes in Bullet. Step syncs, simulates, corrects the joints, writes the results to the
 * transforms and then lets the contact reports run, in that order. Collision objects point back to
 * their records through the user pointer, which the pair rules and the hit lookup both depend on.
 * Collider and body records are set aside on leaving and reused by later arrivals.
 */
#include "engine/physics/internal/PhysicsWorld.h"

#include <algorithm>
#include <new>

#include "engine/core/Log.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/CharacterJoint.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/internal/ContactReports.h"
#include "engine/scene/GameObject.h"

namespace engine::detail {

namespace {

constexpr float kAngularDamping = 0.05f;

// Decides the pairs the broadphase keeps, so that pairs the rules exclude never reach the
// narrowphase at all.
class PairFilter final : public btOverlapFilterCallback {
public:
    explicit PairFilter(const PhysicsWorld& world) : world_(world) {}

    bool needBroadphaseCollision(btBroadphaseProxy* proxy0, btBroadphaseProxy* proxy1) const override
    {
        const auto* a = static_cast<const btCollisionObject*>(proxy0->m_clientObject);
        const auto* b = static_cast<const btCollisionObject*>(proxy1->m_clientObject);
        // ParticipantOf reads the user pointer unchecked, so objects without one have to be dealt
        // with first; they may pair with anything.
        if (a->getUserPointer() == nullptr || b->getUserPointer() == nullptr)
            return true;
        return world_.ShouldPair(world_.ParticipantOf(*a), world_.ParticipantOf(*b));
    }

private:
    const PhysicsWorld& world_;
};

} // namespace

// ---- helpers shared by the module ------------------------------------------------------------

std::string DescribeObject(const GameObject& object)
{
    // Each ancestor's name goes in front, so a Hand under Arm under Root reads Root/Arm/Hand.
    std::string path = object.name();
    for (const GameObject* up = object.parent(); up != nullptr; up = up->parent())
        path = up->name() + "/" + path;
    return path;
}

// True for a solid on the body's own object. Its transform chain is the body's, so CheckStamps
// skips it and the body's check marks its shape when the scale changes.
bool ColliderRecord::followsBodyStamp() const
{
    return partOfBody() && &collider->gameObject() == &body->rigidbody->gameObject();
}

bool BodyRecord::kinematic() const { return body->isKinematicObject(); }

// Without a compound the index means nothing and the single part is returned, even for -1. In a
// compound of three parts 0 to 2 are valid, and -1 or 3 gives null.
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

// Null until the first Get, so a caller can ask without bringing a world into being.
PhysicsWorld* PhysicsWorld::IfMade() { return theWorld; }

// Swaps in a new world once nothing is joined and no sync or step is running. Only the layer rules
// carry over; the resting records go with the old world. References obtained from Get before this
// call are no longer valid after it.
void PhysicsWorld::StartAfreshIfEmpty()
{
    const PhysicsWorld* old = theWorld;
    if (old == nullptr || !old->colliders_.empty() || !old->bodies_.empty() || !old->joints_.empty() || old->syncing_ || old->stepping_)
        return;
    auto* fresh = new PhysicsWorld();
    std::copy(std::begin(old->ignoreMasks_), std::end(old->ignoreMasks_), std::begin(fresh->ignoreMasks_));
    delete old;
    theWorld = fresh;
}

// The dispatcher uses the configuration while it is being built, so configuration_ has to be
// declared before dispatcher_.
PhysicsWorld::PhysicsWorld() : dispatcher_(&configuration_)
{
    world_ = std::make_unique<btDiscreteDynamicsWorld>(&dispatcher_, &broadphase_, &solver_, &configuration_);
    world_->setGravity(kGravity);
    // Static objects get their bounds refreshed when they move; the rest by the step.
    world_->setForceUpdateAllAabbs(false);
    // Bullet stores only a raw pointer to the filter, so the world keeps it alive.
    filter_ = std::make_unique<PairFilter>(*this);
    world_->getPairCache()->setOverlapFilterCallback(filter_.get());
    reports_ = std::make_unique<ContactReports>(*this);
    placeholder_ = std::make_unique<btSphereShape>(kMinimumExtent);
}

// A binary search that needs live_ sorted by id. Join keeps it so by appending ids that only grow.
// An id that has left gives null.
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
        // The address alone is not enough, since a later collider can be created where a destroyed
        // one was; the serial tells them apart.
        return record->collider == &collider && record->serial == collider.creationSerial();
    });
    const bool own = taken != restingColliders_.end();
    if (!own)
        taken = restingColliders_.begin();
    std::unique_ptr<ColliderRecord> record = std::move(*taken);
    restingColliders_.erase(taken);

    // A shape built from the data it had can serve again; everything else starts afresh.
    std::unique_ptr<btCollisionShape> shape = own && record->shapeFits ? std::move(record->shape) : nullptr;
    // Saved before the reset below wipes them. They have to travel with the shape, because
    // CheckColliderData compares the collider against applied to decide on a rebuild.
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
    // A body joins before any collider is attached to it, so it starts with mass 1 and the world's
    // shared placeholder shape.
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
    // Any resting record will do, as nothing tied to its former rigidbody is kept, so the last one
    // is taken without shifting the rest.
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
    // The pointers belong to the record's former use and must go; clearing drops them but keeps
    // the allocated room.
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
    // Null for every collider that is not a controller, and code elsewhere tests it for just that.
    record->controller = dynamic_cast<CharacterController*>(&collider);
    record->id = nextId_++;
    record->serial = collider.creationSerial();
    record->trigger = record->controller == nullptr && collider.isTrigger;
    record->layer = collider.gameObject().layer();
    collider.record_ = record.get();
    // The raw pointer stays good when the record is moved into colliders_ below, since only the
    // owning pointer moves and not the record.
    live_.emplace_back(record->id, record.get());
    colliders_.push_back(std::move(record));
    // Whether the collider becomes part of a body or stands alone is settled at the next sync.
    structureDirty_ = true;
}

void PhysicsWorld::Leave(Collider& collider)
{
    ColliderRecord* record = collider.record_;
    if (record == nullptr)
        return;
    // Bullet and the body have to let go of the record before it is set aside, as it may soon
    // serve another collider.
    Detach(*record);
    RemoveColliderObject(*record);
    const auto entry = std::lower_bound(live_.begin(), live_.end(), record->id, [](const auto& each, std::uint64_t id) { return each.first < id; });
    if (entry != live_.end() && entry->second == record)
        live_.erase(entry);
    collider.record_ = nullptr;
    const auto owned = std::find_if(colliders_.begin(), colliders_.end(), [record](const auto& each) { return each.get() == record; });
    if (owned != colliders_.end()) {
        // The resting record keeps its old collider pointer, which TakeColliderRecord compares but
        // does not follow, so the collider may be destroyed in the meantime.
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
    // Read back later as a WorldEntry pointer, so that base has to sit at the very start of
    // BodyRecord.
    record->body->setUserPointer(record.get());
    // Velocities held by the component while it had no record are handed to the new body here.
    record->body->setLinearVelocity(ToBt(rigidbody.pendingVelocity_));
    record->body->setAngularVelocity(ToBt(rigidbody.pendingAngularVelocity_));
    rigidbody.record_ = record.get();
    bodies_.push_back(std::move(record));
    // Colliders below this object may now belong to this body instead of another one or none.
    MarkSubtreeAttachDirty(rigidbody.gameObject());
    structureDirty_ = true;
    orderDirty_ = true;
}

void PhysicsWorld::Leave(Rigidbody& rigidbody)
{
    BodyRecord* record = rigidbody.record_;
    if (record == nullptr)
        return;
    // Done while the record still holds its parts and joints.
    RemoveBody(*record, true);
    // Its colliders find their new place (another body, or static) at the next sync.
    for (auto* list : {&record->solids, &record->triggers})
        for (ColliderRecord* collider : *list) {
            RemoveColliderObject(*collider);
            collider->body = nullptr;
            collider->attachment = ColliderRecord::Attachment::None;
            collider->dirty.Set(Dirty::Attachment);
        }
    rigidbody.record_ = nullptr;
    // A rigidbody that joins again later starts at rest unless new velocities are set in between.
    rigidbody.pendingVelocity_ = glm::vec3(0.0f);
    rigidbody.pendingAngularVelocity_ = glm::vec3(0.0f);
    // The next sort would rebuild these raw pointers, but the record can be reused before then, so
    // they are removed at once.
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
    // SortBodies will give the joint its depth and its place among the others.
    orderDirty_ = true;
}

void PhysicsWorld::Leave(CharacterJoint& joint)
{
    JointRecord* record = joint.record_;
    if (record == nullptr)
        return;
    // Taken apart first, since erasing the record below frees it. Joint records are not kept for
    // reuse, and the erase leaves the order of the others as it was.
    Disconnect(*record);
    joint.record_ = nullptr;
    std::erase_if(joints_, [record](const auto& each) { return each.get() == record; });
}


// ---- stepping --------------------------------------------------------------------------------

void PhysicsWorld::Step(float seconds)
{
    if (bodies_.empty() && colliders_.empty()) {
        // With nothing to simulate there can be no contacts, so none may linger from an earlier
        // step.
        reports_->Clear();
        return;
    }
    Sync(true);
    // From here until the results are written, calls to Sync do nothing, so a query cannot move
    // bodies in mid-step. The velocities are copied next because the solver is about to change
    // them.
    stepping_ = true;
    for (auto& owned : bodies_)
        if (owned->inWorld && !owned->kinematic())
            owned->velocityBeforeStep = owned->body->getLinearVelocity();
    // With zero substeps Bullet takes the whole time as a single step: 0.02 seconds is one step of
    // 0.02, with no fixed substeps and no interpolation.
    world_->stepSimulation(seconds, 0);
    // Comes before WriteBack so that the transforms receive the corrected poses.
    ProjectJoints();
    WriteBack();
    // Cleared before the reports run, so a query made from there can sync again.
    stepping_ = false;
    reports_->AfterStep();
}

// ---- pair rules ------------------------------------------------------------------------------

Participant PhysicsWorld::ParticipantOf(const btCollisionObject& object) const
{
    // The object must have a user pointer; callers test for that first.
    const auto* entry = static_cast<const WorldEntry*>(object.getUserPointer());
    Participant participant;
    if (entry->kind == WorldEntry::Kind::Body) {
        const auto* body = static_cast<const BodyRecord*>(entry);
        participant.body = body;
        participant.layer = body->layer;
        participant.moving = true;
        participant.dynamic = !body->kinematic();
        // Only bodies set dynamic and empty; for a collider entry both keep their defaults.
        participant.empty = body->parts.empty();
        return participant;
    }
    const auto* record = static_cast<const ColliderRecord*>(entry);
    // This can be set for a collider entry too: a trigger has its own object but still names the
    // body it belongs to, which lets ShouldPair keep the two apart.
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
    // The null test matters: a controller and a static trigger both have no body and would
    // otherwise count as parts of the same one.
    if (a.body != nullptr && a.body == b.body)
        return false;
    if (IgnoresLayers(a.layer, b.layer))
        return false;
    // Triggers notice anything that moves; solids only meet when the simulation moves one of them.
    if (a.trigger || b.trigger)
        return a.moving || b.moving;
    // A kinematic body and a static floor are not paired here, as neither is dynamic, while the
    // same body and a trigger were paired above because the body moves.
    return a.dynamic || b.dynamic;
}

// Turns a Bullet hit into the collider behind it. The child index matters only for bodies; an
// object without a user pointer gives null.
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
    // Besides rejecting unknown layers, this keeps the array index and the shift below in range.
    if (a < 0 || a > 31 || b < 0 || b > 31) {
        Log::Error("IgnoreLayerCollision: layers {} and {} must both be within 0..31", a, b);
        return;
    }
    const bool before = IgnoresLayers(a, b);
    if (ignore) {
        // Both masks are kept in step so that the order of the layers does not matter: ignoring 3
        // and 5 sets bit 5 in mask 3 and bit 3 in mask 5.
        ignoreMasks_[a] |= 1u << b;
        ignoreMasks_[b] |= 1u << a;
    } else {
        ignoreMasks_[a] &= ~(1u << b);
        ignoreMasks_[b] &= ~(1u << a);
    }
    // Adding everything to the world again is costly, so it waits for the next sync and is skipped
    // when the rule was already as asked.
    if (before != ignore)
        refilter_ = true;
}

// Counts what is really in the Bullet world, not what has joined. A collider counts if it has its
// own object there or is among the parts of a body that is, so one still waiting for a sync is
// left out.
Physics::Census PhysicsWorld::Count() const
{
    Physics::Census census;
    for (const auto& body : bodies_)
        census.bodies += body->inWorld ? 1 : 0;
    for (const auto& record : colliders_)
        census.colliders += (record->objectInWorld || (record->partOfBody() && record->body->inWorld
                                                       && std::find(record->body->parts.begin(), record->body->parts.end(), record.get()) != record->body->parts.end()))
                                ? 1
                                : 0;
    for (const auto& joint : joints_)
        census.joints += joint->constraintInWorld ? 1 : 0;
    census.contacts = reports_->touchingCount();
    return census;
}
} // namespace engine::detail
