/*
 * Checks how a body's motion and its transform drive each other: velocity and gravity move the
 * transform, and a write to the transform moves the body. Scenes put balls or a crate in the air
 * or on a floor whose top is at y 0, run a stretch of game time in 1/60 s frames and compare
 * positions. Other tests cover bodies that sleep, are frozen or are stopped by the time scale,
 * numbers that are refused, settings read from scene data, and the empty world after a reset.
 */
#include <gtest/gtest.h>

#include "PhysicsFixture.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/math/Math.h"
#include "engine/scene/Objects.h"

namespace engine::testing {
namespace {

class RigidbodyTest : public PhysicsFixture {};

TEST_F(RigidbodyTest, WithoutGravityABodyKeepsItsVelocityAndItsPoseGoesToItsTransform)
{
    Rigidbody& shot = Ball("Shot", {0, 5, 0});
    shot.SetUseGravity(false);
    shot.SetVelocity({5, 0, 0});
    Seconds(1);
    EXPECT_NEAR(shot.transform().position().x, 5.0f, 0.05f);
    EXPECT_NEAR(shot.transform().position().y, 5.0f, 1e-4f);
    EXPECT_NEAR(shot.velocity().x, 5.0f, 1e-4f);

    shot.SetUseGravity(true);
    Seconds(1);
    // One second of falling has to bring more than 9 units per second and cost more than 4.5 units
    // of height.
    EXPECT_LT(shot.velocity().y, -9.0f);
    EXPECT_LT(shot.transform().position().y, 0.5f);
}

TEST_F(RigidbodyTest, AKinematicBodyStaysWhereItsTransformPutsItUntilItIsSwitchedBack)
{
    Rigidbody& body = Ball("Body", {0, 5, 0}, 0.5f, true);
    // A kinematic body does not move with this velocity, nor is it kept for later: the velocity is
    // zero right after the switch below.
    body.SetVelocity({3, 0, 0});
    Seconds(1);
    EXPECT_EQ(body.transform().position(), glm::vec3(0, 5, 0));

    body.SetKinematic(false);
    EXPECT_EQ(body.velocity(), glm::vec3(0.0f)); // switching starts at rest
    Seconds(0.5f);
    const float fallen = body.transform().position().y;
    EXPECT_LT(fallen, 4.0f);

    body.SetKinematic(true);
    Seconds(0.5f);
    EXPECT_FLOAT_EQ(body.transform().position().y, fallen);
}

TEST_F(RigidbodyTest, WritingTheTransformOfADynamicBodyTeleportsItAndKeepsItsVelocity)
{
    Rigidbody& body = Ball("Body", {0, 0, 0});
    body.SetUseGravity(false);
    body.SetVelocity({0, 0, 2});
    // These frames carry the body to about z 0.2 before the write puts it back to 0. One more
    // second at 2 then ends near 2.0; 2.2 would mean the write had not taken hold in z.
    Frames(6);
    body.transform().SetPosition({10, 0, 0});
    Seconds(1);
    EXPECT_NEAR(body.transform().position().x, 10.0f, 1e-4f);
    EXPECT_NEAR(body.transform().position().z, 2.0f, 0.05f);
    EXPECT_NEAR(body.velocity().z, 2.0f, 1e-4f);
}

TEST_F(RigidbodyTest, ABodyUnderATurnedAndScaledParentMovesInWorldSpace)
{
    GameObject& holder = Hidden("Holder", {10, 0, 0});
    // The quarter turn and the scale of 2 set the two spaces apart: a velocity taken in the
    // parent's space could not bring x to 11 and leave z at 3.
    holder.transform().SetRotation(Euler({0, 90, 0}));
    holder.transform().SetLocalScale({2, 2, 2});
    holder.SetActive(true);
    GameObject& object = Hidden("Body", {10, 5, 3}, &holder.transform());
    object.AddComponent<SphereCollider>().radius = 0.25f;
    Rigidbody& body = object.AddComponent<Rigidbody>();
    body.SetUseGravity(false);
    object.SetActive(true);
    body.SetVelocity({1, 0, 0});

    Seconds(1);

    EXPECT_NEAR(object.transform().position().x, 11.0f, 0.05f);
    EXPECT_NEAR(object.transform().position().y, 5.0f, 1e-3f);
    EXPECT_NEAR(object.transform().position().z, 3.0f, 1e-3f);
    RaycastHit hit; // the sphere is scaled with its parent: radius 0.5
    ASSERT_TRUE(Physics::Raycast(object.transform().position() + glm::vec3(0, 5, 0), {0, -1, 0}, 10, hit));
    EXPECT_NEAR(hit.distance, 4.5f, 0.05f);
}

// Bodies come and go all through a level; one that joins after others left must start from its
// own settings, never with the motion, the kind or the sleep thresholds of the one before.
TEST_F(RigidbodyTest, ABodyJoiningAfterOthersLeftStartsFromItsOwnSettings)
{
    // Its motion, spin and high thresholds would each show in a body that took them over: z would
    // run away, the angular velocity would not be near zero, and a threshold of 50 would let a
    // drift of 0.5 fall asleep.
    Rigidbody& spinner = Ball("Spinner", {0, 5, 0});
    spinner.SetUseGravity(false);
    spinner.SetSleepThresholds(50, 50);
    spinner.SetVelocity({0, 0, 30});
    spinner.SetAngularVelocity({0, 20, 0});
    Rigidbody& pusher = Ball("Pusher", {10, 5, 0}, 0.5f, true);
    Frames(5);
    // The last to leave is the first whose record may serve again: the moving one goes last.
    DestroyImmediate(&pusher.gameObject());
    DestroyImmediate(&spinner.gameObject());

    Rigidbody& drifter = Ball("Drifter", {20, 5, 0});
    drifter.SetUseGravity(false);
    // Three seconds at 0.5 cover 1.5 units, from x 20 to 21.5.
    drifter.SetVelocity({0.5f, 0, 0});
    // Kinematic, and joined right after a dynamic body: it must not move at all, so its position
    // is compared exactly.
    Rigidbody& fixed = Ball("Fixed", {30, 5, 0}, 0.5f, true);
    Seconds(3);
    // Three seconds of drifting, well above its own sleep thresholds: it never sleeps.
    EXPECT_NEAR(drifter.transform().position().x, 21.5f, 0.02f);
    EXPECT_NEAR(drifter.transform().position().y, 5.0f, 1e-3f);
    EXPECT_NEAR(drifter.transform().position().z, 0.0f, 1e-3f);
    EXPECT_LT(glm::length(drifter.angularVelocity()), 1e-3f);
    EXPECT_FALSE(drifter.IsSleeping());
    EXPECT_EQ(fixed.transform().position(), glm::vec3(30, 5, 0));
}

TEST_F(RigidbodyTest, FrozenRotationKeepsABodyFromTurning)
{
    Box("Ground", {0, -0.5f, 0}, {20, 1, 20});
    GameObject& object = Hidden("Crate", {0, 2, 0});
    object.transform().SetRotation(Euler({30, 0, 20}));
    object.AddComponent<BoxCollider>();
    Rigidbody& crate = object.AddComponent<Rigidbody>();
    // Set while the object is hidden, so it already holds when the tilted crate is first
    // simulated. The spin asked for afterwards has to come to nothing.
    crate.SetFreezeRotation(true);
    object.SetActive(true);
    crate.SetAngularVelocity({0, 5, 0});
    const glm::quat start = object.transform().rotation();

    Seconds(2);

    EXPECT_LT(Angle(object.transform().rotation(), start), 0.01f);
    EXPECT_EQ(crate.angularVelocity(), glm::vec3(0.0f));
    EXPECT_GT(object.transform().position().y, 0.5f); // resting on a corner, not fallen over
}

TEST_F(RigidbodyTest, TimeScaleZeroStopsBodiesAndStepCallbacksUntilTimeRunsAgain)
{
    Rigidbody& body = Ball("Body", {0, 10, 0});
    ContactProbe& probe = Probe(body.gameObject());
    int steps = 0;
    // The handler captures a local by reference, so it has to be removed before the test returns.
    // The checks are EXPECTs, which let a failing run still reach that call.
    const int handler = Engine::AddPhaseHandler(FramePhase::PhysicsStep, [&] { ++steps; });
    Seconds(0.5f);
    const glm::vec3 position = body.transform().position();
    const glm::vec3 velocity = body.velocity();
    const int fixedUpdates = probe.fixedUpdates;
    const int stepsBefore = steps;

    Time::SetTimeScale(0);
    Seconds(1);
    EXPECT_EQ(body.transform().position(), position);
    EXPECT_EQ(body.velocity(), velocity);
    EXPECT_EQ(probe.fixedUpdates, fixedUpdates);
    EXPECT_EQ(steps, stepsBefore);

    Time::SetTimeScale(1);
    Seconds(0.1f);
    EXPECT_LT(body.transform().position().y, position.y);
    EXPECT_GT(probe.fixedUpdates, fixedUpdates);
    Engine::RemovePhaseHandler(handler);
}

TEST_F(RigidbodyTest, BadNumbersAreLoggedWithTheObjectAndChangeNothing)
{
    Rigidbody& body = Ball("Pebble", {0, 10, 0});
    body.SetUseGravity(false);
    body.SetVelocity({1, 0, 0});
    // The good velocity set just before is what must survive this refused one.
    body.SetVelocity({std::nanf(""), 0, 0});
    EXPECT_TRUE(Log::Contains(LogType::Error, "'Pebble'"));
    EXPECT_EQ(body.velocity(), glm::vec3(1, 0, 0));
    body.SetAngularVelocity({0, std::numeric_limits<float>::infinity(), 0});
    EXPECT_EQ(body.angularVelocity(), glm::vec3(0.0f));

    Log::ClearRecent();
    Rigidbody& heavy = Ball("Weightless", {5, 10, 0});
    heavy.SetMass(-2);
    Seconds(0.5f);
    // The bad mass is reported, yet the body stays in the simulation: it falls more than one unit
    // in half a second.
    EXPECT_TRUE(Log::Contains(LogType::Error, "'Weightless' has a mass of -2"));
    EXPECT_LT(heavy.transform().position().y, 9.0f); // it still falls
}

TEST_F(RigidbodyTest, ABodyAtRestSleepsAndWakesWhenMoved)
{
    Box("Ground", {0, -0.5f, 0}, {20, 1, 20});
    // Radius 0.5 at height 0.5 touches the floor from the start, so the four seconds are spent at
    // rest.
    Rigidbody& body = Ball("Body", {0, 0.5f, 0});
    Seconds(4);
    EXPECT_TRUE(body.IsSleeping());
    // Waking happens in the call itself, as the next line asks without a frame in between.
    body.SetVelocity({0, 3, 0});
    EXPECT_FALSE(body.IsSleeping());
    Seconds(0.2f);
    EXPECT_GT(body.transform().position().y, 0.6f);
}

TEST_F(RigidbodyTest, ABodyPutToSleepHangsWhereItIsUntilItIsPushed)
{
    Rigidbody& body = Ball("Body", {0, 5, 0});
    body.SetVelocity({2, 0, 0});
    Seconds(0.1f);
    // Sleep drops the velocity, so the sideways speed and the fall gathered so far are both gone,
    // and gravity does not move the body until something wakes it.
    body.Sleep();
    EXPECT_TRUE(body.IsSleeping());
    EXPECT_EQ(body.velocity(), glm::vec3(0.0f));
    const glm::vec3 at = body.transform().position();
    Seconds(1);
    EXPECT_EQ(body.transform().position(), at);
    body.SetVelocity({0, 1, 0});
    Seconds(1);
    EXPECT_LT(body.transform().position().y, at.y - 2.0f) << "awake, it falls again";

    // Sleep has no effect on a kinematic body.
    Rigidbody& held = Ball("Held", {3, 5, 0}, 0.5f, true);
    held.Sleep();
    EXPECT_FALSE(held.IsSleeping());
}

TEST_F(RigidbodyTest, RaisedSleepThresholdsLetASlowBodySleepAndBadOnesAreRefused)
{
    Rigidbody& drifting = Ball("Drifting", {0, 5, 0});
    Rigidbody& settling = Ball("Settling", {3, 5, 0});
    for (Rigidbody* body : {&drifting, &settling}) {
        body->SetUseGravity(false);
        body->SetVelocity({0.5f, 0, 0});
    }
    // The drift of 0.5 is below 0.8 and so counts as rest for this body only; the other keeps the
    // thresholds it came with.
    settling.SetSleepThresholds(0.8f, 1.0f);
    Seconds(3);
    EXPECT_FALSE(drifting.IsSleeping());
    EXPECT_TRUE(settling.IsSleeping());

    Log::ClearRecent();
    // One negative value refuses the whole pair, and the message states both the values given and
    // those kept.
    settling.SetSleepThresholds(-1.0f, 1.0f);
    EXPECT_TRUE(Log::Contains(LogType::Error, "'Settling' was given sleep thresholds -1 and 1; it keeps 0.8 and 1"));
    EXPECT_EQ(settling.sleepLinearThreshold(), 0.8f);
}

TEST_F(RigidbodyTest, SettingsComeFromSceneData)
{
    AddScene("Bodies", R"({"objects": [
        {"name": "Floating", "position": [0, 5, 0], "components": [
            {"type": "Rigidbody", "useGravity": false, "mass": 2},
            {"type": "SphereCollider", "radius": 0.5}]},
        {"name": "Held", "position": [3, 5, 0], "components": [
            {"type": "Rigidbody", "isKinematic": true, "freezeRotation": true},
            {"type": "CapsuleCollider", "radius": 0.2, "height": 1, "direction": "X"}]}
    ]})");
    ASSERT_TRUE(SceneManager::LoadSceneNow("Bodies"));
    Seconds(1);
    const auto roots = SceneManager::GetActiveScene().GetRootGameObjects();
    const Rigidbody& floating = *roots[0]->GetComponent<Rigidbody>();
    const Rigidbody& held = *roots[1]->GetComponent<Rigidbody>();
    EXPECT_FALSE(floating.useGravity());
    EXPECT_FLOAT_EQ(floating.mass(), 2.0f);
    EXPECT_TRUE(held.isKinematic());
    EXPECT_TRUE(held.freezeRotation());
    EXPECT_FLOAT_EQ(roots[0]->transform().position().y, 5.0f);
    RaycastHit hit; // a capsule along X is half a unit long each way
    // The capsule is centred at x 3 and so ends at 3.5, between the two rays. Standing along Y
    // with radius 0.2 it would end at 3.2, and the first ray would miss.
    EXPECT_TRUE(Physics::Raycast({3.45f, 10, 0}, {0, -1, 0}, 10, hit));
    EXPECT_FALSE(Physics::Raycast({3.55f, 10, 0}, {0, -1, 0}, 10, hit));
}

TEST_F(RigidbodyTest, ResettingTheEngineEmptiesTheWorld)
{
    Box("Ground", {0, -0.5f, 0}, {20, 1, 20});
    Ball("Body", {0, 0.5f, 0});
    Frames(3);
    // Shows that there was something to empty; the box has a collider but no body, so one body is
    // counted.
    EXPECT_EQ(Physics::Count().bodies, 1);
    Engine::Reset();
    const Physics::Census census = Physics::Count();
    EXPECT_EQ(census.bodies, 0);
    EXPECT_EQ(census.colliders, 0);
    EXPECT_EQ(census.contacts, 0);
}

} // namespace
} // namespace engine::testing
