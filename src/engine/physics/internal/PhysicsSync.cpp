// Change tracking: how the physics world finds what the scene changed since it last looked
// (stamps of transform chains, collider data, layers) and brings Bullet up to date before a step
// or a query, and how the simulation's results go back to the transforms after a step.

#include <algorithm>

#include "engine/physics/CharacterJoint.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/internal/PhysicsWorld.h"
#include "engine/scene/GameObject.h"

namespace engine::detail {

namespace {

// The result depends on the order of the values, so the same ancestors chained in another order
// give another hash.
std::uint64_t Mix(std::uint64_t hash, std::uint64_t value)
{
    return hash ^ (value + 0x9e3779b97f4a7c15ull + (hash << 6) + (hash >> 2));
}

// Divides per component and gives 0 where the divisor is almost zero, so a flattened parent yields
// no infinities: (4,1,2) by (2,0,1) is (2,0,2).
glm::vec3 SafeDivide(glm::vec3 a, glm::vec3 b)
{
    auto divide = [](float x, float y) { return std::abs(y) < 1e-12f ? 0.0f : x / y; };
    return {divide(a.x, b.x), divide(a.y, b.y), divide(a.z, b.z)};
}

} // namespace

WorldPose PoseOf(const Transform& transform) { return {transform.position(), transform.rotation(), transform.lossyScale()}; }

// The scale is left out on purpose: it goes into the shapes, which is why a change of scale marks
// them dirty.
btTransform ToBt(const WorldPose& pose) { return FrameOf(pose.position, pose.rotation); }

// Sums up a transform and all its ancestors. identity changes when the chain itself changes,
// versions also when a transform in it is written, and depth grows by one per level.
ChainStamp StampOf(const Transform& transform)
{
    ChainStamp stamp;
    stamp.transform = &transform;
    stamp.world = transform.worldVersion();
    for (const Transform* each = &transform; each != nullptr; each = each->parent()) {
        const auto address = reinterpret_cast<std::uintptr_t>(each);
        stamp.identity = Mix(stamp.identity, address);
        // The address is mixed in along with the version, so a new parent changes versions too,
        // even if its version number equals the old parent's, and the pose is read again.
        stamp.versions = Mix(Mix(stamp.versions, address), each->version());
        ++stamp.depth;
    }
    return stamp;
}

// The cheap test before a full walk up the chain. A stamp that was never taken has no transform
// and does not hold.
bool StillHolds(const ChainStamp& stamp) { return stamp.transform != nullptr && stamp.transform->worldVersion() == stamp.world; }

// ---- sync ------------------------------------------------------------------------------------

void PhysicsWorld::Sync(bool beforeStep)
{
    // Queries call this too, so a call made during a sync or a step returns at once instead of
    // changing the world underneath it.
    if (syncing_ || stepping_)
        return;
    syncing_ = true;
    // The two checks come first because they raise the flags that the later steps act on.
    // Attachments are settled before shapes are rebuilt, and poses are applied last to bodies
    // whose parts and shapes are up to date.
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

// Collider data is compared with the record on every sync, so game code may change it without
// telling the world.
void PhysicsWorld::CheckColliderData()
{
    for (auto& owned : colliders_) {
        ColliderRecord& record = *owned;
        const Collider& collider = *record.collider;
        // A controller is never treated as a trigger, whatever its isTrigger says.
        const bool trigger = record.controller == nullptr && collider.isTrigger;
        if (trigger != record.trigger) {
            record.trigger = trigger;
            record.dirty.Set(Dirty::Attachment);
            structureDirty_ = true;
        }
        if (!(collider.shape() == record.applied))
            record.dirty.Set(Dirty::Shape);
        const int layer = collider.gameObject().layer();
        if (layer != record.layer) {
            record.layer = layer;
            if (record.objectInWorld) {
                // PairFilter is asked when the broadphase forms a pair. Taking the object out and
                // adding it again makes its pairs form anew under the new layer.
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
        if (anyWrite || body.dirty.Has(Dirty::Stamp))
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
        // Such a collider sits on the body's own object and shares its chain, so the body's check
        // above has already covered it.
        if (record.attached() && record.followsBodyStamp())
            continue;
        if (anyWrite || record.dirty.Has(Dirty::Stamp))
            CheckStamp(record);
    }
}

// Walks the chain only if the stamp is marked dirty or no longer holds, then compares the new
// stamp with the old one to find out what kind of change it was.
void PhysicsWorld::CheckStamp(BodyRecord& body)
{
    if (!body.dirty.Has(Dirty::Stamp) && StillHolds(body.stamp))
        return;
    body.dirty.Clear(Dirty::Stamp);
    const Transform& transform = body.rigidbody->transform();
    const ChainStamp stamp = StampOf(transform);
    // A changed chain can alter the depth or the nearest parent body, and SortBodies derives the
    // write order from both.
    if (stamp.identity != body.stamp.identity)
        orderDirty_ = true;
    if (stamp.versions != body.stamp.versions) {
        body.pose = PoseOf(transform);
        body.dirty.Set(Dirty::Pose);
        if (body.pose.scale != body.scale) {
            body.scale = body.pose.scale;
            body.dirty.Set(Dirty::Shape);
            // Parts on the body's own object get no stamp check of their own, so a new scale has
            // to be passed on to them here.
            for (ColliderRecord* part : body.solids)
                if (part->followsBodyStamp())
                    part->dirty.Set(Dirty::Shape);
        }
    }
    // Stored last, because the comparisons above need the previous stamp.
    body.stamp = stamp;
}

void PhysicsWorld::CheckStamp(ColliderRecord& record)
{
    if (!record.dirty.Has(Dirty::Stamp) && StillHolds(record.stamp))
        return;
    record.dirty.Clear(Dirty::Stamp);
    const Transform& transform = record.collider->transform();
    const ChainStamp stamp = StampOf(transform);
    // A collider under a new parent may now belong to another body or to none, so its attachment
    // has to be worked out again.
    if (stamp.identity != record.stamp.identity) {
        record.dirty.Set(Dirty::Attachment);
        structureDirty_ = true;
    }
    if (stamp.versions != record.stamp.versions) {
        record.pose = PoseOf(transform);
        record.dirty.Set(Dirty::Pose);
        if (record.pose.scale != record.appliedScale)
            record.dirty.Set(Dirty::Shape);
    }
    record.stamp = stamp;
}

void PhysicsWorld::FollowTransforms(bool beforeStep)
{
    for (auto& owned : bodies_) {
        BodyRecord& body = *owned;
        if (!body.dirty.Has(Dirty::Pose))
            continue;
        body.dirty.Clear(Dirty::Pose);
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
        if (!record.dirty.Has(Dirty::Pose))
            continue;
        record.dirty.Clear(Dirty::Pose);
        // A collider with an object of its own is moved directly. A part on a child object moves
        // inside the body's compound instead. A part on the body's own object needs nothing here,
        // as it moves with the body.
        if (record.objectInWorld) {
            PlaceColliderObject(record, true);
        } else if (record.partOfBody() && record.body->usesCompound && record.body->inWorld && !record.followsBodyStamp()) {
            BodyRecord& body = *record.body;
            // A part's position in parts is also its child index in the compound; SolidAt relies
            // on the same match. An index equal to the size means the part was not found.
            const auto index = std::find(body.parts.begin(), body.parts.end(), &record) - body.parts.begin();
            if (index < static_cast<std::ptrdiff_t>(body.parts.size())) {
                body.compound->updateChildTransform(static_cast<int>(index), ChildTransform(body, record), true);
                // Moving a child can change the body's bounds although the body itself stays put,
                // so the broadphase has to be told.
                world_->updateSingleAabb(body.body.get());
            }
        }
    }
}

// Finds each body's nearest ancestor body and orders bodies and joints by depth, so that WriteBack
// handles a parent before its children.
void PhysicsWorld::SortBodies()
{
    writeOrder_.clear();
    for (auto& owned : bodies_) {
        BodyRecord& body = *owned;
        body.parentBody = nullptr;
        // The search starts above the body's own object, stops at the first match and passes over
        // rigidbodies that have not joined the world.
        for (const GameObject* up = body.rigidbody->gameObject().parent(); up != nullptr && body.parentBody == nullptr; up = up->parent())
            if (const auto* rigidbody = up->GetComponent<Rigidbody>(); rigidbody != nullptr && rigidbody->record_ != nullptr)
                body.parentBody = rigidbody->record_;
        writeOrder_.push_back(&body);
    }
    // Plain sorts on keys without ties: a stable sort would take a buffer from the heap each time.
    std::sort(writeOrder_.begin(), writeOrder_.end(), [](const BodyRecord* a, const BodyRecord* b) {
        // Depth decides and the id breaks ties: depth 1 with id 7 comes before depth 2 with id 3.
        return a->stamp.depth != b->stamp.depth ? a->stamp.depth < b->stamp.depth : a->id < b->id;
    });
    for (std::size_t i = 0; i < joints_.size(); ++i) {
        joints_[i]->depth = StampOf(joints_[i]->joint->transform()).depth;
        // The current index serves as the tie-breaker, so joints of equal depth keep the order
        // they had.
        joints_[i]->order = i;
    }
    std::sort(joints_.begin(), joints_.end(), [](const auto& a, const auto& b) { return a->depth != b->depth ? a->depth < b->depth : a->order < b->order; });
    orderDirty_ = false;
}

// Changed layer rules do not touch pairs that already exist. Taking everything out and adding it
// again lets PairFilter judge each pair anew.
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

// ---- after a step ----------------------------------------------------------------------------

void PhysicsWorld::WriteBack()
{
    bool anyWritten = false;
    for (BodyRecord* body : writeOrder_) {
        // Cleared before any skip, since children further down the order read this flag to learn
        // whether their parent moved in this pass.
        body->written = false;
        if (!body->inWorld || body->kinematic())
            continue;
        // A body whose parent body moved has been carried along by its transform: put it back
        // where the simulation has it even when it sleeps.
        const bool carried = body->parentBody != nullptr && body->parentBody->written;
        if (!body->body->isActive() && !carried)
            continue;
        // The body's frame is the object's frame times objectToBody, so multiplying by the inverse
        // leads back to where the object stands.
        const btTransform objectWorld = body->body->getWorldTransform() * body->objectToBody.inverse();
        const glm::vec3 position = ToGlm(objectWorld.getOrigin());
        const glm::quat rotation = ToGlm(objectWorld.getRotation());
        Transform& transform = body->rigidbody->transform();
        if (const Transform* parent = transform.parent()) {
            // If the direct parent is the body just written, its stored pose is already current
            // and saves a walk up the chain.
            const bool parentIsBody = carried && &body->parentBody->rigidbody->transform() == parent;
            const WorldPose up = parentIsBody ? body->parentBody->pose : PoseOf(*parent);
            const glm::quat inverse = glm::inverse(up.rotation);
            // Undoes the parent's translation, rotation and scale in that order. With an unrotated
            // parent at (10,0,0) and scale 2, a world position of (14,0,0) becomes the local
            // (2,0,0).
            transform.SetLocalPositionAndRotation(SafeDivide(inverse * (position - up.position), up.scale), inverse * rotation);
        } else {
            transform.SetLocalPositionAndRotation(position, rotation);
        }
        // Has to be kept current within the loop, because child bodies use it as their parent
        // pose.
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
        // Triggers have collision objects of their own that the simulation does not carry along,
        // so they are placed after the body here.
        for (ColliderRecord* trigger : body->triggers) {
            const Transform& transform = trigger->collider->transform();
            trigger->stamp = StampOf(transform);
            trigger->pose = PoseOf(transform);
            if (trigger->objectInWorld)
                PlaceColliderObject(*trigger, false);
        }
        // These parts keep their place within the compound when the body moves; only their stamp
        // and pose need refreshing.
        for (ColliderRecord* part : body->solids)
            if (!part->followsBodyStamp()) {
                part->stamp = StampOf(part->collider->transform());
                part->pose = PoseOf(part->collider->transform());
            }
    }
}

} // namespace engine::detail
