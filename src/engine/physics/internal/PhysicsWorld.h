#pragma once

// Engine-private: the Bullet side of the physics module. Only files under engine/physics include
// this; nothing Bullet reaches the headers game code sees.

#include <algorithm>
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <btBulletDynamicsCommon.h>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"

namespace engine {
class CharacterController;
class CharacterJoint;
class Rigidbody;
class Transform;
} // namespace engine

namespace engine::detail {

struct BodyRecord;
struct JointRecord;

// Conversions at the edge of Bullet.
inline btVector3 ToBt(glm::vec3 v) { return {v.x, v.y, v.z}; }
inline glm::vec3 ToGlm(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
inline btQuaternion ToBt(glm::quat q) { return {q.x, q.y, q.z, q.w}; }
inline glm::quat ToGlm(const btQuaternion& q) { return {q.w(), q.x(), q.y(), q.z()}; }
inline btTransform FrameOf(glm::vec3 position, glm::quat rotation) { return btTransform(ToBt(rotation), ToBt(position)); }

inline const btVector3 kGravity(0.0f, -9.81f, 0.0f);
inline constexpr float kFriction = 0.6f;
// Shapes never shrink to nothing: a zero scale leaves a speck rather than a degenerate shape.
inline constexpr float kMinimumExtent = 1e-4f;

template <typename T>
void EraseValue(std::vector<T>& list, const T& value)
{
    list.erase(std::remove(list.begin(), list.end(), value), list.end());
}

// A transform's world pose, read from what the transform keeps of it.
struct WorldPose {
    glm::vec3 position{0.0f};
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 scale{1.0f};
};
[[nodiscard]] WorldPose PoseOf(const Transform& transform);
[[nodiscard]] btTransform ToBt(const WorldPose& pose);

// Tells whether a transform or any ancestor was written, or the chain of ancestors changed,
// since the stamp was taken.
struct ChainStamp {
    std::uint64_t versions = 0;
    std::uint64_t identity = 0;
    int depth = 0;
    const Transform* transform = nullptr;
    // The transform's own world version: it moves with every change above the transform too.
    std::uint64_t world = 0;
};
[[nodiscard]] ChainStamp StampOf(const Transform& transform);
// Whether a stamp still holds, read from the transform's world version without walking the
// hierarchy: every write above it and every reparenting moves that version.
[[nodiscard]] bool StillHolds(const ChainStamp& stamp);

// What a record has still to bring up to date at the next sync, one bit each.
enum class Dirty : std::uint8_t {
    Attachment = 1 << 0, // which body a collider belongs to, and how
    Shape = 1 << 1,      // the Bullet shape against the data and the scale
    Pose = 1 << 2,       // the Bullet pose against the transform
    Stamp = 1 << 3,      // joined since the last look at the stamps
};
struct DirtyMask {
    std::uint8_t bits = 0;
    [[nodiscard]] bool Has(Dirty d) const { return (bits & static_cast<std::uint8_t>(d)) != 0; }
    void Set(Dirty d) { bits = static_cast<std::uint8_t>(bits | static_cast<std::uint8_t>(d)); }
    void Clear(Dirty d) { bits = static_cast<std::uint8_t>(bits & ~static_cast<std::uint8_t>(d)); }
};
[[nodiscard]] constexpr DirtyMask AllDirty(std::initializer_list<Dirty> each)
{
    DirtyMask mask;
    for (Dirty d : each)
        mask.bits = static_cast<std::uint8_t>(mask.bits | static_cast<std::uint8_t>(d));
    return mask;
}

// The collision objects' user pointers point at one of these.
struct WorldEntry {
    enum class Kind : std::uint8_t { Body, Collider };
    explicit WorldEntry(Kind k) : kind(k) {}
    Kind kind;
};

// A collider while it is enabled. It is either part of its body's shape (a solid collider
// attached to a body) or a collision object of its own (static colliders, triggers, controllers).
struct ColliderRecord : WorldEntry {
    ColliderRecord() : WorldEntry(Kind::Collider) {}

    Collider* collider = nullptr;
    CharacterController* controller = nullptr;
    std::uint64_t id = 0;     // this stay in the world; a collider that leaves and comes back gets a new one
    std::uint64_t serial = 0; // the component's creation order, for report order
    BodyRecord* body = nullptr;
    bool trigger = false;
    bool valid = false;      // its data makes a shape
    bool complained = false; // its bad data has been logged
    // Where it was placed at its last attachment: nowhere yet, in its body's shape, or as a
    // collision object of its own (a static solid, a trigger on a body or alone, a controller).
    enum class Attachment : std::uint8_t { None, Part, OwnSolid, OwnTrigger };
    Attachment attachment = Attachment::None;
    DirtyMask dirty = AllDirty({Dirty::Attachment, Dirty::Shape, Dirty::Pose, Dirty::Stamp});
    int layer = 0;
    ColliderShape applied{};
    glm::vec3 appliedScale{1.0f};
    std::unique_ptr<btCollisionShape> shape;
    bool shapeFits = false; // `shape` was built from `applied` at `appliedScale`
    std::unique_ptr<btCollisionObject> object; // its own collision object, unless part of a body
    bool objectInWorld = false;
    ChainStamp stamp;
    WorldPose pose;               // of its object, as of the last sync
    glm::vec3 centerOffset{0.0f}; // the scaled centre in its object's frame

    [[nodiscard]] bool attached() const { return attachment != Attachment::None; }
    [[nodiscard]] bool partOfBody() const { return attachment == Attachment::Part; }
    // Part of the body's shape and on the body's own object: the body's stamp and pose cover it.
    [[nodiscard]] bool followsBodyStamp() const;
};

struct BodyRecord : WorldEntry {
    BodyRecord() : WorldEntry(Kind::Body) {}

    Rigidbody* rigidbody = nullptr;
    std::uint64_t id = 0;
    std::unique_ptr<btRigidBody> body;
    std::unique_ptr<btCompoundShape> compound;
    bool usesCompound = false;
    std::vector<ColliderRecord*> solids;   // attached solid colliders, in creation order
    std::vector<ColliderRecord*> parts;    // those with a usable shape; a compound's children in this order
    std::vector<ColliderRecord*> triggers; // attached triggers, each a collision object of its own
    std::vector<JointRecord*> joints;      // joints holding this body, at either end
    btTransform objectToBody = btTransform::getIdentity(); // the body's frame in its object's frame
    ChainStamp stamp;
    WorldPose pose;
    glm::vec3 scale{1.0f}; // the scale its shape was built for
    BodyRecord* parentBody = nullptr; // the nearest body above it in the hierarchy
    int layer = 0;
    DirtyMask dirty = AllDirty({Dirty::Shape, Dirty::Pose, Dirty::Stamp});
    bool inWorld = false;
    bool written = false; // its pose went to its transform after the current step
    bool complainedMass = false;
    btVector3 velocityBeforeStep{0, 0, 0};

    [[nodiscard]] bool kinematic() const;
    [[nodiscard]] ColliderRecord* SolidAt(int childIndex) const;
};

struct JointRecord {
    CharacterJoint* joint = nullptr;
    std::unique_ptr<btConeTwistConstraint> constraint;
    bool constraintInWorld = false;
    BodyRecord* own = nullptr;
    BodyRecord* connected = nullptr;
    // The joint's frames in each object's own space, fixed when it connects: the rest pose.
    btQuaternion restOwn = btQuaternion::getIdentity();
    btQuaternion restConnected = btQuaternion::getIdentity();
    glm::vec3 appliedAnchor{0.0f};
    glm::vec3 appliedConnectedAnchor{0.0f};
    glm::vec4 appliedLimits{0.0f};
    bool framesDirty = false;
    bool complained = false;
    int depth = 0;
    std::size_t order = 0; // its place before the last sort, which keeps ties in that order
};

// Which side of a pair a collision object stands for, with what the pair rules need to know.
struct Participant {
    const BodyRecord* body = nullptr; // the body it moves with, or null
    int layer = 0;
    bool trigger = false;
    bool moving = false;  // has a body (kinematic counts) or is a controller
    bool dynamic = false; // a simulated body
    bool empty = false;   // a body with no usable solid collider: nothing to touch
};

class ContactReports;

// The one dynamics world of the running game. Components join it when enabled and leave it when
// disabled or destroyed; everything else is picked up by Sync, which runs before every step and
// every query.
class PhysicsWorld {
public:
    // The one world, made by the first call.
    static PhysicsWorld& Get();
    // The world if it has been made, else nullptr; never makes it.
    [[nodiscard]] static PhysicsWorld* IfMade();
    // Once nothing is left in it (the engine reset), the world starts afresh: Bullet's tree,
    // pair cache and pools remember past play, and a new game must play as the first did. The
    // layer rules are the game's settings and carry over.
    static void StartAfreshIfEmpty();

    void Join(Collider& collider);
    void Leave(Collider& collider);
    void Join(Rigidbody& rigidbody);
    void Leave(Rigidbody& rigidbody);
    void Join(CharacterJoint& joint);
    void Leave(CharacterJoint& joint);

    // Rigidbody settings, applied at once.
    void ApplyMotionSettings(BodyRecord& body);
    void SetVelocity(BodyRecord& body, glm::vec3 velocity);
    void SetAngularVelocity(BodyRecord& body, glm::vec3 angularVelocity);
    void WakeUp(BodyRecord& body);
    void Sleep(BodyRecord& body);

    // Brings the world up to date with the scene: joins, leaves, data changes and transform writes.
    // Before a step the step itself refreshes the bounds of moving objects.
    void Sync(bool beforeStep = false);
    void Step(float seconds);

    // Queries (each syncs first).
    bool Raycast(glm::vec3 origin, glm::vec3 direction, float maxDistance, RaycastHit& hit, std::uint32_t layerMask, QueryTriggers triggers);
    // Into `colliders`, which is cleared first.
    void OverlapSphere(glm::vec3 center, float radius, std::uint32_t layerMask, QueryTriggers triggers, std::vector<Collider*>& colliders);
    // The first thing the controller's capsule meets when swept from `from` to `to`: static and
    // kinematic solids outside its own hierarchy, approached rather than left.
    struct SweepHit {
        float fraction = 1.0f;
        glm::vec3 normal{0.0f};
    };
    SweepHit SweepController(const CharacterController& controller, glm::vec3 from, glm::vec3 to);
    // Where a controller standing at `position` ends up once pushed out of what it overlaps.
    glm::vec3 Depenetrate(const CharacterController& controller, glm::vec3 position);

    void SetIgnoreLayerCollision(int a, int b, bool ignore);
    [[nodiscard]] bool IgnoresLayers(int a, int b) const { return (ignoreMasks_[a] >> b & 1u) != 0; }
    [[nodiscard]] Physics::Census Count() const;

    // Pair rules, as the broadphase sees them.
    [[nodiscard]] Participant ParticipantOf(const btCollisionObject& object) const;
    [[nodiscard]] bool ShouldPair(const Participant& a, const Participant& b) const;
    // The collider behind a collision object; for a body's compound, behind its child.
    [[nodiscard]] static ColliderRecord* ColliderAt(const btCollisionObject* object, int childIndex);
    // The collider record with this id while it is still in the world, else nullptr.
    [[nodiscard]] ColliderRecord* FindLive(std::uint64_t colliderId) const;
    [[nodiscard]] btDiscreteDynamicsWorld& dynamics() { return *world_; }

    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

private:
    PhysicsWorld();

    // Sync passes, in order
    void CheckColliderData();
    void CheckStamps();
    void CheckStamp(BodyRecord& body);
    void CheckStamp(ColliderRecord& record);
    void ResolveAttachments();
    void RebuildShapes();
    void RefilterAll();
    void FollowTransforms(bool beforeStep);
    void SortBodies();
    void ResolveJoints();

    // Records
    std::unique_ptr<ColliderRecord> TakeColliderRecord(const Collider& collider);
    std::unique_ptr<BodyRecord> TakeBodyRecord(const Rigidbody& rigidbody);

    // Colliders
    void Attach(ColliderRecord& record);
    void Detach(ColliderRecord& record);
    bool RebuildColliderShape(ColliderRecord& record);
    void AddColliderObject(ColliderRecord& record);
    void RemoveColliderObject(ColliderRecord& record);
    void PlaceColliderObject(ColliderRecord& record, bool refreshBounds);
    void WakeBodiesAround(const btCollisionObject& object);
    [[nodiscard]] BodyRecord* FindBody(const Collider& collider) const;
    void MarkSubtreeAttachDirty(GameObject& root);

    // Bodies
    void RebuildBody(BodyRecord& body);
    void SuspendBody(BodyRecord& body);
    void AddBody(BodyRecord& body);
    void RemoveBody(BodyRecord& body, bool forGood);
    void PlaceBody(BodyRecord& body, bool teleport, bool refreshBounds);
    void ApplyMassAndFlags(BodyRecord& body);
    float MassOf(BodyRecord& body);
    [[nodiscard]] btTransform ChildTransform(const BodyRecord& body, const ColliderRecord& part) const;
    void WriteBack();

    // Joints
    void TryConnect(JointRecord& joint);
    void Disconnect(JointRecord& joint);
    void SuspendJoint(JointRecord& joint);
    void UpdateJointFrames(JointRecord& joint);
    void ApplyJointLimits(JointRecord& joint);
    void Complain(JointRecord& joint, const std::string& problem);
    void ProjectJoints();

    btDefaultCollisionConfiguration configuration_;
    btCollisionDispatcher dispatcher_;
    btDbvtBroadphase broadphase_;
    btSequentialImpulseConstraintSolver solver_;
    std::unique_ptr<btDiscreteDynamicsWorld> world_;
    std::unique_ptr<btOverlapFilterCallback> filter_;
    std::unique_ptr<btCollisionShape> placeholder_; // the shape of a body with no usable collider
    std::unique_ptr<ContactReports> reports_;

    std::vector<std::unique_ptr<ColliderRecord>> colliders_;
    std::vector<std::unique_ptr<BodyRecord>> bodies_;
    std::vector<std::unique_ptr<JointRecord>> joints_; // parents before children once sorted
    std::vector<BodyRecord*> writeOrder_;              // parents before children
    // The colliders in the world by id, in increasing id order (ids only grow).
    std::vector<std::pair<std::uint64_t, ColliderRecord*>> live_;
    // Records of colliders and bodies that left, kept for the next to join: the colliders and
    // bodies of a level come and go all the time (a ragdoll's colliders with every defeat), and
    // a record made again for each would cost allocations in the middle of play. A collider
    // that comes back finds its own record and, with unchanged data, its shape.
    std::vector<std::unique_ptr<ColliderRecord>> restingColliders_;
    std::vector<std::unique_ptr<BodyRecord>> restingBodies_;
    std::vector<ColliderRecord*> overlapFound_; // a query's scratch, kept for its capacity
    std::uint64_t nextId_ = 1;
    std::uint64_t checkedWrites_ = 0; // the transform write count at the last look at the stamps
    std::uint32_t ignoreMasks_[32] = {};
    bool structureDirty_ = true;
    bool orderDirty_ = true;
    bool refilter_ = false;
    bool syncing_ = false;
    bool stepping_ = false;
};

[[nodiscard]] std::string DescribeObject(const GameObject& object);

} // namespace engine::detail
