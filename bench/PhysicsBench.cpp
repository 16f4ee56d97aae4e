// A field of ragdolls stepped through the engine and, beside it, the same world built directly in
// Bullet and stepped the same way: the difference is what the engine costs on top of Bullet
// (syncing transforms, writing poses back, contact reports).

#include <benchmark/benchmark.h>

#include <array>
#include <chrono>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include <btBulletDynamicsCommon.h>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/Engine.h"
#include "engine/math/Math.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/CharacterJoint.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/GameObject.h"

namespace {

using namespace engine;

// One run is 1000 steps of 0.02 s, or 20 simulated seconds. The benchmark names at the end spell
// out the ragdoll, bone and step counts, so change them together.
constexpr int kRagdolls = 60;
constexpr int kSteps = 1000;
constexpr float kStep = 0.02f;
constexpr float kSpacing = 3.0f;

// ---- one ragdoll, as data both worlds are built from -------------------------------------------

enum class Shape { Box, CapsuleX, CapsuleY };

// Bones refer to their parent by index, and a parent must come before its children in kBones: both
// Build methods look up the parent's body while making the child.
struct Bone {
    const char* name;
    int parent;        // index of the bone it hangs from, -1 for the model root
    glm::vec3 local;   // position in the parent's space; its pivot is the joint
    Shape shape;
    glm::vec3 center;  // collider centre in the bone's space
    glm::vec3 size;    // box size, or (radius, height, 0) for capsules
};

// Eleven bodies, as a ragdoll builder makes them: pelvis, legs, spine, head and arms.
constexpr std::array<Bone, 11> kBones{{
    {"Hips", -1, {0, 1.0f, 0}, Shape::Box, {0, 0, 0}, {0.32f, 0.2f, 0.2f}},
    {"UpperLegL", 0, {-0.1f, -0.1f, 0}, Shape::CapsuleY, {0, -0.22f, 0}, {0.08f, 0.44f, 0}},
    {"LowerLegL", 1, {0, -0.44f, 0}, Shape::CapsuleY, {0, -0.22f, 0}, {0.07f, 0.44f, 0}},
    {"UpperLegR", 0, {0.1f, -0.1f, 0}, Shape::CapsuleY, {0, -0.22f, 0}, {0.08f, 0.44f, 0}},
    {"LowerLegR", 3, {0, -0.44f, 0}, Shape::CapsuleY, {0, -0.22f, 0}, {0.07f, 0.44f, 0}},
    {"Spine", 0, {0, 0.12f, 0}, Shape::Box, {0, 0.17f, 0}, {0.34f, 0.3f, 0.2f}},
    {"Head", 5, {0, 0.36f, 0}, Shape::CapsuleY, {0, 0.12f, 0}, {0.1f, 0.28f, 0}},
    {"UpperArmL", 5, {-0.2f, 0.28f, 0}, Shape::CapsuleX, {-0.14f, 0, 0}, {0.06f, 0.28f, 0}},
    {"LowerArmL", 7, {-0.28f, 0, 0}, Shape::CapsuleX, {-0.14f, 0, 0}, {0.05f, 0.28f, 0}},
    {"UpperArmR", 5, {0.2f, 0.28f, 0}, Shape::CapsuleX, {0.14f, 0, 0}, {0.06f, 0.28f, 0}},
    {"LowerArmR", 9, {0.28f, 0, 0}, Shape::CapsuleX, {0.14f, 0, 0}, {0.05f, 0.28f, 0}},
}};
// Index of "Head" in kBones; it must follow if the table is reordered, as both worlds steer held
// ragdolls by this bone.
constexpr int kHead = 6;

// Limits in degrees: low twist, high twist, swing 1, swing 2.
constexpr glm::vec4 kLimits{-20.0f, 30.0f, 40.0f, 25.0f};

// A third fall freely, a third hang from a kinematic head moved in a circle (telekinesis), a
// third are fully kinematic and carried around by their model (animated enemies).
enum class Mode { Falling, Held, Animated };

// Depends on the order of the enumerators: ragdolls 0, 3, 6 fall, 1, 4, 7 are held and 2, 5, 8 are
// animated, which makes 20 of each among 60.
Mode ModeOf(int ragdoll) { return static_cast<Mode>(ragdoll % 3); }

// Rows of eight: ragdoll 10 stands at x = 6, z = 3, and the last row is at z = 21.
glm::vec3 Spot(int ragdoll)
{
    return {kSpacing * static_cast<float>(ragdoll % 8), 0.0f, kSpacing * static_cast<float>(ragdoll / 8)};
}

// Where the kinematic part of a ragdoll is at a step.
glm::vec3 CircleOffset(int step, int ragdoll)
{
    // Turns by 0.02 radians a step, with the ragdoll's number as a phase so that they do not move
    // in unison. It depends on nothing but its arguments, so both worlds follow the same path.
    const float angle = 0.02f * static_cast<float>(step) + static_cast<float>(ragdoll);
    return {0.6f * std::cos(angle), 0.0f, 0.6f * std::sin(angle)};
}

constexpr float kHeldLift = 0.5f; // held ragdolls dangle with their feet off the ground

// Adds the lift itself, so restHead must be the head's position without it.
glm::vec3 HeldHeadPosition(int step, int ragdoll, glm::vec3 restHead)
{
    return restHead + glm::vec3(0, kHeldLift, 0) + CircleOffset(step, ragdoll);
}

// The bone's rest position in its model's space (no bone is rotated at rest).
glm::vec3 ModelPosition(int bone)
{
    // Sums the offsets up to the root, which is right only because no bone is rotated. The head,
    // for example, is at 1.0 + 0.12 + 0.36 = 1.48.
    glm::vec3 position(0.0f);
    for (int each = bone; each >= 0; each = kBones[static_cast<std::size_t>(each)].parent)
        position += kBones[static_cast<std::size_t>(each)].local;
    return position;
}

// ---- through the engine ------------------------------------------------------------------------

class EngineField {
public:
    EngineField()
    {
        Engine::Reset();
        GameObject& ground = GameObject::Create("Ground");
        // Stays inactive until layer, position and collider size are set, so it becomes active
        // with its final settings.
        ground.SetActive(false);
        ground.SetLayer(Layers::Ground);
        // The box is 1 high, so its top lies at y = 0.
        ground.transform().SetPosition({10, -0.5f, 10});
        ground.AddComponent<BoxCollider>().size = {60, 1, 60};
        ground.SetActive(true);
        for (int i = 0; i < kRagdolls; ++i)
            Build(i);
    }

    // Clears the scene, so that the next field starts without these bodies; the pointers in
    // models_ and heads_ end with it.
    ~EngineField() { Engine::Reset(); }

    [[nodiscard]] int AwakeDynamicBodies() const
    {
        int awake = 0;
        for (const Transform* model : models_)
            for (const Rigidbody* body : model->gameObject().GetComponentsInChildren<Rigidbody>())
                awake += !body->isKinematic() && !body->IsSleeping() ? 1 : 0;
        return awake;
    }

    // Poses the kinematic parts before the frame, so that the frame simulates with them. An
    // animated ragdoll needs just its root moved, since its bones follow as children; a held one
    // has its head placed in world space, and the joints drag the rest along.
    void Step(int step)
    {
        for (int i = 0; i < kRagdolls; ++i) {
            if (ModeOf(i) == Mode::Held)
                heads_[static_cast<std::size_t>(i)]->SetPositionAndRotation(HeldHeadPosition(step, i, Spot(i) + ModelPosition(kHead)), glm::quat(1, 0, 0, 0));
            else if (ModeOf(i) == Mode::Animated)
                models_[static_cast<std::size_t>(i)]->SetPosition(Spot(i) + CircleOffset(step, i));
        }
        Engine::Frame(kStep);
    }

private:
    // Builds the bones as a hierarchy of objects, each with a collider, a body and, except for the
    // hips, a joint to its parent's body. The model stays inactive until the last bone is
    // complete.
    void Build(int ragdoll)
    {
        const Mode mode = ModeOf(ragdoll);
        GameObject& model = GameObject::Create("Ragdoll");
        model.SetActive(false);
        // Held ragdolls start at the lifted height, so the first step moves the head by the circle
        // offset alone.
        model.transform().SetPosition(Spot(ragdoll) + (mode == Mode::Held ? glm::vec3(0, kHeldLift, 0) : glm::vec3(0.0f)));
        std::array<GameObject*, kBones.size()> objects{};
        for (std::size_t b = 0; b < kBones.size(); ++b) {
            const Bone& bone = kBones[b];
            Transform& parent = bone.parent < 0 ? model.transform() : objects[static_cast<std::size_t>(bone.parent)]->transform();
            GameObject& object = GameObject::Create(bone.name, &parent);
            object.transform().SetLocalPosition(bone.local);
            if (bone.shape == Shape::Box) {
                BoxCollider& box = object.AddComponent<BoxCollider>();
                box.center = bone.center;
                box.size = bone.size;
            } else {
                CapsuleCollider& capsule = object.AddComponent<CapsuleCollider>();
                capsule.center = bone.center;
                capsule.radius = bone.size.x;
                capsule.height = bone.size.y;
                capsule.direction = bone.shape == Shape::CapsuleX ? CapsuleDirection::X : CapsuleDirection::Y;
            }
            Rigidbody& body = object.AddComponent<Rigidbody>();
            // Animated ragdolls are kinematic throughout, held ones only at the head, and falling
            // ones nowhere.
            body.SetKinematic(mode == Mode::Animated || (mode == Mode::Held && static_cast<int>(b) == kHead));
            if (bone.parent >= 0) {
                CharacterJoint& joint = object.AddComponent<CharacterJoint>();
                joint.connectedBody = objects[static_cast<std::size_t>(bone.parent)]->GetComponent<Rigidbody>();
                // The joint's pivot is the bone's own origin, which in the parent's space is the
                // bone's local position.
                joint.connectedAnchor = bone.local;
                joint.lowTwistLimit = kLimits.x;
                joint.highTwistLimit = kLimits.y;
                joint.swing1Limit = kLimits.z;
                joint.swing2Limit = kLimits.w;
            }
            objects[b] = &object;
        }
        model.SetActive(true);
        // Step finds both entries by ragdoll number, so Build must be called in order from 0 and
        // add one entry to each list per call.
        models_.push_back(&model.transform());
        heads_.push_back(&objects[kHead]->transform());
    }

    std::vector<Transform*> models_;
    std::vector<Transform*> heads_;
};

// ---- straight Bullet ---------------------------------------------------------------------------

// The same bodies, shapes, joints and settings as the engine builds, with nothing around them.
class RawField {
public:
    RawField() : dispatcher_(&configuration_), world_(&dispatcher_, &broadphase_, &solver_, &configuration_)
    {
        world_.setGravity(btVector3(0, -9.81f, 0));
        // Bounding boxes are then refreshed for active objects only; sleeping bodies cost nothing
        // here.
        world_.setForceUpdateAllAabbs(false);
        // Bullet takes half extents, so this is the same 60 × 1 × 60 ground as in EngineField.
        auto& ground = shapes_.emplace_back(std::make_unique<btBoxShape>(btVector3(30, 0.5f, 30)));
        ground->setMargin(0.04f);
        groundObject_.setCollisionShape(ground.get());
        groundObject_.setWorldTransform(btTransform(btQuaternion::getIdentity(), btVector3(10, -0.5f, 10)));
        groundObject_.setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT);
        groundObject_.setFriction(0.6f);
        // Marks the ground as inactive, which leaves it out of the bounding box refresh at each
        // step.
        groundObject_.forceActivationState(ISLAND_SLEEPING);
        world_.addCollisionObject(&groundObject_, 1, -1);
        for (int i = 0; i < kRagdolls; ++i)
            Build(i);
    }

    // The world does not own what was added to it. Joints, bodies and shapes are declared after
    // world_ and so destroyed before it; without these removals the world's destructor would reach
    // freed objects. Joints go first because they refer to the bodies.
    ~RawField()
    {
        for (auto& joint : joints_)
            world_.removeConstraint(joint.get());
        for (auto& body : bodies_)
            world_.removeRigidBody(body.get());
        world_.removeCollisionObject(&groundObject_);
    }

    [[nodiscard]] int AwakeDynamicBodies() const
    {
        int awake = 0;
        for (const auto& body : bodies_)
            awake += !body->isKinematicObject() && body->isActive() ? 1 : 0;
        return awake;
    }

    void Step(int step)
    {
        for (int i = 0; i < kRagdolls; ++i) {
            // Bodies lie in one list, eleven to a ragdoll in kBones order: the head of ragdoll 4
            // is at 4 × 11 + 6 = 50.
            const auto first = static_cast<std::size_t>(i) * kBones.size();
            if (ModeOf(i) == Mode::Held) {
                btRigidBody& head = *bodies_[first + kHead];
                btTransform pose = head.getWorldTransform();
                // A body's origin here is its collider's centre and not the bone's pivot, so the
                // centre is added: the head's body rests at 1.48 + 0.12 = 1.60 before the lift.
                pose.setOrigin(ToBt(HeldHeadPosition(step, i, Spot(i) + ModelPosition(kHead)) + kBones[kHead].center));
                head.setWorldTransform(pose);
            } else if (ModeOf(i) == Mode::Animated) {
                const glm::vec3 model = Spot(i) + CircleOffset(step, i);
                // There is no hierarchy to carry the bones along, so each body of an animated
                // ragdoll is placed separately.
                for (std::size_t b = 0; b < kBones.size(); ++b) {
                    btRigidBody& body = *bodies_[first + b];
                    btTransform pose = body.getWorldTransform();
                    pose.setOrigin(ToBt(model + ModelPosition(static_cast<int>(b)) + kBones[b].center));
                    body.setWorldTransform(pose);
                }
            }
        }
        // With zero substeps Bullet takes exactly one step of the given length, without splitting
        // it or saving up a remainder.
        world_.stepSimulation(kStep, 0);
    }

private:
    static btVector3 ToBt(glm::vec3 v) { return {v.x, v.y, v.z}; }

    void Build(int ragdoll)
    {
        const Mode mode = ModeOf(ragdoll);
        const glm::vec3 origin = Spot(ragdoll) + (mode == Mode::Held ? glm::vec3(0, kHeldLift, 0) : glm::vec3(0.0f));
        const std::size_t first = bodies_.size();
        for (std::size_t b = 0; b < kBones.size(); ++b) {
            const Bone& bone = kBones[b];
            btCollisionShape* shape = MakeShape(bone);
            const bool kinematic = mode == Mode::Animated || (mode == Mode::Held && static_cast<int>(b) == kHead);
            btVector3 inertia(0, 0, 0);
            // Kinematic bodies keep zero mass and zero inertia, which is how Bullet marks a body
            // that forces do not move.
            if (!kinematic)
                shape->calculateLocalInertia(1.0f, inertia);
            btRigidBody::btRigidBodyConstructionInfo info(kinematic ? 0.0f : 1.0f, nullptr, shape, inertia);
            info.m_friction = 0.6f;
            info.m_angularDamping = 0.05f;
            info.m_linearSleepingThreshold = 0.1f;
            info.m_angularSleepingThreshold = 0.1f;
            info.m_startWorldTransform = btTransform(btQuaternion::getIdentity(), ToBt(origin + ModelPosition(static_cast<int>(b)) + bone.center));
            auto& body = bodies_.emplace_back(std::make_unique<btRigidBody>(info));
            if (kinematic) {
                // Set before the body is added to the world. It replaces the static flag that zero
                // mass brings, since this body is moved by hand, and the state on the next line
                // keeps it from falling asleep between moves.
                body->setCollisionFlags(btCollisionObject::CF_KINEMATIC_OBJECT);
                body->forceActivationState(DISABLE_DEACTIVATION);
            }
            world_.addRigidBody(body.get(), 1, -1);
            if (bone.parent >= 0)
                Join(*bodies_[first + static_cast<std::size_t>(bone.parent)], kBones[static_cast<std::size_t>(bone.parent)], *body, bone);
        }
    }

    btCollisionShape* MakeShape(const Bone& bone)
    {
        std::unique_ptr<btCollisionShape> shape;
        if (bone.shape == Shape::Box) {
            auto box = std::make_unique<btBoxShape>(ToBt(0.5f * bone.size));
            box->setMargin(0.04f);
            shape = std::move(box);
        } else {
            // Bullet's capsule height leaves out the round ends, while Bone's includes them: an
            // upper leg of height 0.44 and radius 0.08 gets a cylinder of 0.28. A capsule no
            // longer than its diameter gets 0.
            const float cylinder = std::max(0.0f, bone.size.y - 2.0f * bone.size.x);
            if (bone.shape == Shape::CapsuleX)
                shape = std::make_unique<btCapsuleShapeX>(bone.size.x, cylinder);
            else
                shape = std::make_unique<btCapsuleShape>(bone.size.x, cylinder);
        }
        // The list owns the shape and the body only points to it. The pointer survives growth of
        // the list, and shapes_ is declared before bodies_, so shapes outlive the bodies that use
        // them.
        return shapes_.emplace_back(std::move(shape)).get();
    }

    // A cone-twist joint at the child's pivot, framed as the engine frames a character joint
    // with its default axes: bodies sit at their collider centres.
    void Join(btRigidBody& parent, const Bone& parentBone, btRigidBody& child, const Bone& bone)
    {
        // Bullet's twist limit is symmetric, so the range from -20 to 30 degrees becomes 25 either
        // way about a middle of 5, and the joint's frame in the parent is turned by that 5.
        const float centre = 0.5f * (kLimits.x + kLimits.y) * kDeg2Rad;
        const btQuaternion twist(btVector3(1, 0, 0), centre);
        // The same pivot seen from both bodies, measured from their collider centres. For the head
        // it is 0.36 - 0.17 = 0.19 above the spine's centre and 0.12 below its own.
        const btTransform inParent(twist, ToBt(bone.local - parentBone.center));
        const btTransform inChild(btQuaternion::getIdentity(), ToBt(-bone.center));
        auto& joint = joints_.emplace_back(std::make_unique<btConeTwistConstraint>(parent, child, inParent, inChild));
        // The order is the two swing spans, then twist: swing 2 (25 degrees) goes first, then
        // swing 1 (40), then half the twist range (25).
        joint->setLimit(kLimits.w * kDeg2Rad, kLimits.z * kDeg2Rad, 0.5f * (kLimits.y - kLimits.x) * kDeg2Rad);
        // The flag turns off collisions between the two linked bodies, whose shapes meet or
        // overlap at the joint.
        world_.addConstraint(joint.get(), true);
    }

    // Declared before world_ because its constructor takes pointers to these four; members are
    // built in this order and destroyed in reverse.
    btDefaultCollisionConfiguration configuration_;
    btCollisionDispatcher dispatcher_;
    btDbvtBroadphase broadphase_;
    btSequentialImpulseConstraintSolver solver_;
    btDiscreteDynamicsWorld world_;
    btCollisionObject groundObject_;
    std::vector<std::unique_ptr<btCollisionShape>> shapes_;
    std::vector<std::unique_ptr<btRigidBody>> bodies_;
    std::vector<std::unique_ptr<btConeTwistConstraint>> joints_;
};

// ---- the benchmarks ----------------------------------------------------------------------------

struct Run {
    double seconds = 0;
    int awakeAtEnd = 0; // both worlds should come to the same state
};

// Builds a fresh field and times only the steps. The braces evaluate left to right, so the clock
// is read before the awake bodies are counted, and the field is torn down after both.
template <typename Field>
Run Run1000Steps()
{
    Field field;
    const auto start = std::chrono::steady_clock::now();
    for (int step = 0; step < kSteps; ++step)
        field.Step(step);
    return {std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count(), field.AwakeDynamicBodies()};
}

template <typename Field>
void BM_Ragdolls(benchmark::State& state)
{
    int awake = 0;
    for (auto _ : state) {
        const Run run = Run1000Steps<Field>();
        state.SetIterationTime(run.seconds);
        // Keeps the value of the last iteration, which the counter then reports.
        awake = run.awakeAtEnd;
    }
    state.counters["bodies"] = kRagdolls * static_cast<double>(kBones.size());
    state.counters["awake_at_end"] = awake;
}
BENCHMARK_TEMPLATE(BM_Ragdolls, RawField)->Name("Ragdolls60x11_1000Steps/RawBullet")->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK_TEMPLATE(BM_Ragdolls, EngineField)->Name("Ragdolls60x11_1000Steps/Engine")->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

// Both worlds in turns within one run, so that the ratio compares like with like.
void BM_RagdollOverhead(benchmark::State& state)
{
    double raw = 0;
    double ours = 0;
    for (auto _ : state) {
        // Each field is destroyed before its call returns, so the two worlds never exist side by
        // side.
        const double rawNow = Run1000Steps<RawField>().seconds;
        const double oursNow = Run1000Steps<EngineField>().seconds;
        raw += rawNow;
        ours += oursNow;
        state.SetIterationTime(rawNow + oursNow);
    }
    // Averaged over the iterations, this is milliseconds per run; as a run has 1000 steps, it also
    // reads as microseconds per step.
    state.counters["raw_ms"] = benchmark::Counter(1000.0 * raw, benchmark::Counter::kAvgIterations);
    state.counters["engine_ms"] = benchmark::Counter(1000.0 * ours, benchmark::Counter::kAvgIterations);
    // A ratio of the summed times and not a mean of ratios, so a slow iteration counts by its
    // length.
    state.counters["overhead_x"] = ours / raw; // goal: at most 1.3
}
BENCHMARK(BM_RagdollOverhead)->Name("Ragdolls60x11_1000Steps/EngineOverRaw")->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace
