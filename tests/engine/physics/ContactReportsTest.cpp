/*
 * Checks which contacts are reported, to whom, how often and in what order. Tests place probes on
 * colliders, let frames pass and then read the probes' entries, or the journal where the order
 * across objects matters. Reports come from physics steps, which do not line up with frames, so a
 * test that needs a step runs at least two frames. Several tests change the world between steps or
 * from inside a report, to check that contacts are dropped or begun anew.
 */
#include <algorithm>
#include <string>

#include <gtest/gtest.h>

#include "PhysicsFixture.h"
#include "engine/scene/Objects.h"

namespace engine::testing {
namespace {

using ::testing::ElementsAre;

class ContactReports : public PhysicsFixture {};

TEST_F(ContactReports, AKinematicBodyMovedByItsTransformEveryFrameEntersATriggerExactlyOnce)
{
    // The gate spans x 4 to 6, so a ball of radius 0.5 is inside from 3.5 to 6.5. The run ends at
    // x = 10, well past the exit.
    BoxCollider& gate = Box("Gate", {5, 0, 0}, {2, 2, 2}, Layers::IgnoreRaycast, true);
    ContactProbe& gateProbe = Probe(gate.gameObject());
    Rigidbody& mover = Ball("Mover", {0, 0, 0}, 0.5f, true);
    ContactProbe& moverProbe = Probe(mover.gameObject());

    float enteredAt = -1;
    for (int frame = 1; frame <= 100; ++frame) {
        mover.transform().SetPosition({0.1f * static_cast<float>(frame), 0, 0});
        Frames(1);
        // The negative start value marks "not yet", so only the first frame with an enter is kept.
        if (enteredAt < 0 && gateProbe.Count("enter") > 0)
            enteredAt = mover.transform().position().x;
    }

    EXPECT_EQ(gateProbe.Count("enter", "Mover"), 1);
    EXPECT_EQ(gateProbe.Count("exit", "Mover"), 1);
    EXPECT_EQ(moverProbe.Count("enter", "Gate"), 1);
    EXPECT_EQ(moverProbe.Count("exit", "Gate"), 1);
    EXPECT_EQ(gateProbe.Count("collision"), 0);
    // The ball's edge reaches the gate's face at x = 3.5; frames and steps do not line up, so allow one frame.
    EXPECT_GT(enteredAt, 3.45f);
    EXPECT_LT(enteredAt, 3.75f);
}

TEST_F(ContactReports, ADynamicSphereFallingOntoTheGroundReportsOneCollisionWithItsSpeedAndImpulse)
{
    BoxCollider& ground = Box("Ground", {0, -0.5f, 0}, {10, 1, 10}, Layers::Ground);
    ContactProbe& groundProbe = Probe(ground.gameObject());
    Rigidbody& ball = Ball("Ball", {0, 2.5f, 0});
    ContactProbe& ballProbe = Probe(ball.gameObject());

    // The fall takes about 0.64 s. The rest of the time shows that lying on the ground adds no
    // further collisions.
    Seconds(3);

    // First returns null when nothing was recorded, so the test must stop here rather than go on
    // to dereference it.
    ASSERT_EQ(groundProbe.Count("collision"), 1);
    ASSERT_EQ(ballProbe.Count("collision"), 1);
    // The ball's lower edge starts 2 units above the ground: sqrt(2 * 9.81 * 2) is about 6.26.
    const float fallSpeed = std::sqrt(2.0f * 9.81f * 2.0f);
    const Collision& onGround = groundProbe.First("collision")->collision;
    EXPECT_EQ(onGround.rigidbody, &ball);
    EXPECT_EQ(&onGround.gameObject(), &ball.gameObject());
    // Each side gets the collision as seen from itself, so speed, impulse and normal point down
    // for the ground and up for the ball.
    EXPECT_NEAR(onGround.relativeVelocity.y, -fallSpeed, 0.2f);
    EXPECT_NEAR(glm::length(onGround.impulse), fallSpeed, 0.5f); // mass 1: the impulse stops the fall
    EXPECT_LT(onGround.impulse.y, 0.0f);                         // the ground is pushed down
    EXPECT_LT(glm::length(onGround.otherVelocity), 0.5f);        // after the step the ball has stopped
    EXPECT_NEAR(onGround.normal.y, -1.0f, 1e-3f);
    EXPECT_NEAR(onGround.point.y, 0.0f, 0.1f);

    const Collision& onBall = ballProbe.First("collision")->collision;
    // The ground has no body, so the ball's report carries none and a velocity of exactly zero.
    EXPECT_EQ(onBall.rigidbody, nullptr);
    EXPECT_EQ(onBall.otherVelocity, glm::vec3(0.0f));
    EXPECT_NEAR(onBall.relativeVelocity.y, fallSpeed, 0.2f);
    EXPECT_GT(onBall.impulse.y, 0.0f);
    EXPECT_NEAR(onBall.normal.y, 1.0f, 1e-3f);
    EXPECT_NEAR(ball.transform().position().y, 0.5f, 0.02f);
}

TEST_F(ContactReports, BodiesCarriedByTheirParentAndTriggersMovedOverSleepingBodiesAreReported)
{
    GameObject& cart = GameObject::Create("Cart");
    GameObject& rider = Hidden("Rider", {0, 0, 0}, &cart.transform());
    rider.AddComponent<SphereCollider>();
    rider.AddComponent<Rigidbody>().SetKinematic(true);
    rider.SetActive(true);
    ContactProbe& gate = Probe(Box("Gate", {5, 0, 0}, {1, 1, 1}, Layers::Default, true).gameObject());
    for (int frame = 1; frame <= 60; ++frame) {
        // Only the parent moves and it has no body; the rider's kinematic body must be taken along
        // by its transform.
        cart.transform().SetPosition({0.1f * static_cast<float>(frame), 0, 0});
        Frames(1);
    }
    EXPECT_EQ(gate.Count("enter", "Rider"), 1);

    Box("Ground", {20, -0.5f, 0}, {10, 1, 10});
    Rigidbody& prop = Ball("Prop", {20, 0.5f, 0});
    Seconds(4);
    // If the prop were still awake, the check below would not show what happens to a sleeping
    // body.
    ASSERT_TRUE(prop.IsSleeping());
    // The trigger comes to the body this time: nothing but its transform changes, and the sleeping
    // prop does not move.
    gate.transform().SetPosition({20, 0.5f, 0});
    Frames(2);
    EXPECT_EQ(gate.Count("enter", "Prop"), 1);
}

// Shots are trigger spheres on bodies without gravity, flying over props that have settled on the
// ground. Some shots start at nothing and grow as they fly.
struct ShotOverSleepingProp {
    const char* name;
    // Uniform scale before the first step; 0 starts the shot as a point.
    float startScale;
    // True moves the shot by its transform every frame, false gives it a velocity once.
    bool kinematic;
};

class TriggerShotsOverSleepingProps : public ContactReports, public ::testing::WithParamInterface<ShotOverSleepingProp> {};

TEST_P(TriggerShotsOverSleepingProps, TheShotAndThePropBothHearTheEnter)
{
    const ShotOverSleepingProp& shotCase = GetParam();
    Box("Ground", {0, -0.5f, 0}, {30, 1, 10}, Layers::Ground);
    Rigidbody& prop = Ball("Prop", {8, 0.5f, 0});
    ContactProbe& propProbe = Probe(prop.gameObject());
    Seconds(4);
    ASSERT_TRUE(prop.IsSleeping());

    GameObject& shotObject = Hidden("Shot", {0, 0.5f, 0});
    shotObject.transform().SetLocalScale(glm::vec3(shotCase.startScale));
    // As a trigger the shot flies through the prop instead of knocking it away.
    shotObject.AddComponent<SphereCollider>().isTrigger = true;
    Rigidbody& shot = shotObject.AddComponent<Rigidbody>();
    shot.SetUseGravity(false);
    shot.SetKinematic(shotCase.kinematic);
    ContactProbe& shotProbe = Probe(shotObject);
    shotObject.SetActive(true);
    Frames(2);

    for (int frame = 1; frame <= 120; ++frame) {
        // A shot grown from nothing reaches its full size in a third of a second, on its way.
        shotObject.transform().SetLocalScale(glm::vec3(std::min(1.0f, shotCase.startScale + static_cast<float>(frame) / 20.0f)));
        // Both ways cover the same ground: 0.2 per frame at 60 frames a second is 12 units a
        // second. A shot growing from 0 is full size at frame 20, at x = 4, well before the prop
        // at x = 8.
        if (shotCase.kinematic)
            shotObject.transform().SetPosition({0.2f * static_cast<float>(frame), 0.5f, 0});
        else if (frame == 1)
            shot.SetVelocity({12, 0, 0});
        Frames(1);
    }

    // Well past the prop, so the shot met it and was not stopped by it.
    EXPECT_GT(shotObject.transform().position().x, 12.0f);
    // Counted by name, because the shot flies low and a report about the ground must not affect
    // the result.
    EXPECT_EQ(shotProbe.Count("enter", "Prop"), 1);
    EXPECT_EQ(propProbe.Count("enter", "Shot"), 1);
}

// GoogleTest builds the test names from the last argument, so each case name must be unique and
// made of letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Shots, TriggerShotsOverSleepingProps,
                         ::testing::Values(ShotOverSleepingProp{"Thrown", 1.0f, false}, ShotOverSleepingProp{"GrowingInFlight", 0.0f, false},
                                           ShotOverSleepingProp{"Carried", 1.0f, true}, ShotOverSleepingProp{"GrowingWhileCarried", 0.0f, true}),
                         [](const ::testing::TestParamInfo<ShotOverSleepingProp>& info) { return std::string(info.param.name); });

TEST_F(ContactReports, PairsWithoutABodyOrWithOnlyKinematicSolidsReportNothing)
{
    // Two overlapping pairs that must stay silent: a trigger and a solid that both lack a body,
    // and a kinematic solid inside a static one.
    Box("StaticTrigger", {0, 0, 0}, {2, 2, 2}, Layers::Default, true);
    Probe(Box("StaticSolid", {0.5f, 0, 0}, {2, 2, 2}).gameObject());
    Rigidbody& kinematic = Ball("Kinematic", {10, 0, 0}, 0.5f, true);
    Probe(kinematic.gameObject());
    Probe(Box("Wall", {10, 0, 0}, {1, 1, 1}).gameObject());

    Frames(10);

    EXPECT_TRUE(ContactProbe::Journal().empty());
    // Such pairs are not merely left unreported, they are not counted as contacts either.
    EXPECT_EQ(Physics::Count().contacts, 0);
}

TEST_F(ContactReports, TriggersOnMovingBodiesMeetStaticSolidsAndOtherTriggers)
{
    BoxCollider& ground = Box("Ground", {0, -0.5f, 0}, {10, 1, 10}, Layers::Ground);
    ContactProbe& groundProbe = Probe(ground.gameObject());
    Rigidbody& shot = Ball("Shot", {0, 3, 0});
    shot.gameObject().GetComponent<SphereCollider>()->isTrigger = true;
    ContactProbe& shotProbe = Probe(shot.gameObject());
    BoxCollider& zone = Box("Zone", {0, 2, 0}, {1, 0.2f, 1}, Layers::Default, true);
    ContactProbe& zoneProbe = Probe(zone.gameObject());

    Seconds(2);

    // The shot falls through the zone and then the solid ground. With a trigger on one side, both
    // meetings are an "enter" for both objects.
    EXPECT_EQ(zoneProbe.Count("enter", "Shot"), 1);
    EXPECT_EQ(groundProbe.Count("enter", "Shot"), 1);
    EXPECT_EQ(shotProbe.Count("enter", "Zone"), 1);
    EXPECT_EQ(shotProbe.Count("enter", "Ground"), 1);
    EXPECT_LT(shot.transform().position().y, -1.0f); // a trigger passes through the ground
}

TEST_F(ContactReports, AnObjectShownWhileInsideATriggerReportsTheEnterOnTheNextStepEveryTime)
{
    ContactProbe& gateProbe = Probe(Box("Gate", {0, 0, 0}, {4, 4, 4}, Layers::Default, true).gameObject());
    Rigidbody& key = Ball("Key", {0, 0, 0}, 0.5f, true);
    Frames(2);
    ASSERT_EQ(gateProbe.Count("enter"), 1);

    key.gameObject().SetActive(false);
    // Steps run while the key is hidden, and the final check shows that they report no exit.
    Frames(2);
    key.gameObject().SetActive(true);
    EXPECT_EQ(gateProbe.Count("enter"), 1); // reports come from steps, not from the activation
    Frames(2);
    EXPECT_EQ(gateProbe.Count("enter"), 2);

    // Hidden and shown again between two steps: a new stay, a new enter.
    key.gameObject().SetActive(false);
    key.gameObject().SetActive(true);
    Frames(2);
    EXPECT_EQ(gateProbe.Count("enter"), 3);
    EXPECT_EQ(gateProbe.Count("exit"), 0); // leaving by deactivation reports nothing
}

TEST_F(ContactReports, ADisabledColliderEndsItsContactsAtOnceWithoutAnExit)
{
    ContactProbe& gateProbe = Probe(Box("Gate", {0, 0, 0}, {4, 4, 4}, Layers::Default, true).gameObject());
    Rigidbody& key = Ball("Key", {0, 0, 0}, 0.5f, true);
    Frames(2);
    ASSERT_EQ(gateProbe.Count("enter"), 1);

    auto* collider = key.gameObject().GetComponent<SphereCollider>();
    collider->SetEnabled(false);
    // Checked before any frame runs: the contact must go with the call itself, not with the next
    // step.
    EXPECT_EQ(Physics::Count().contacts, 0);
    Frames(5);
    EXPECT_EQ(gateProbe.Count("exit"), 0);
    collider->SetEnabled(true);
    Frames(2);
    // Coming back while still inside counts as a new stay, so a second enter is due.
    EXPECT_EQ(gateProbe.Count("enter"), 2);
}

TEST_F(ContactReports, ReportsReachBothSidesAndTheBodysObjectInCreationOrder)
{
    Probe(Box("First", {0, 0, 0}, {2, 2, 2}, Layers::Default, true).gameObject());
    Probe(Box("Second", {0.2f, 0, 0}, {2, 2, 2}, Layers::Default, true).gameObject());
    // A body whose collider sits on a child: messages go to the child and to the body's object.
    GameObject& player = Hidden("Player", {0, 0, 0});
    // The body is on the parent and the collider on the child, so one contact has two receivers on
    // this side.
    player.AddComponent<Rigidbody>().SetKinematic(true);
    Probe(player);
    GameObject& feet = GameObject::Create("Feet", &player.transform());
    feet.AddComponent<SphereCollider>();
    Probe(feet);
    // Switched on last, so that body, collider and probes all join together.
    player.SetActive(true);

    Frames(2); // the first step falls in the second frame

    // Two contacts with three receivers each. The gate created first comes first, and within a
    // contact the order is the gate, the collider's object, then the body's object. The gates hear
    // of "Feet", the object that has the collider, not of "Player".
    EXPECT_THAT(ContactProbe::Journal(), ElementsAre("First:enter:Feet", "Feet:enter:First", "Player:enter:First",
                                                     "Second:enter:Feet", "Feet:enter:Second", "Player:enter:Second"));
}

TEST_F(ContactReports, DestroyingAnObjectDuringTheReportsStopsEveryReportAboutItAndCrashesNothing)
{
    ContactProbe& first = Probe(Box("First", {0, 0, 0}, {2, 2, 2}, Layers::Default, true).gameObject());
    // The first gate is created first and so hears first; it destroys the key before the key's own
    // probe or the second gate has been told.
    first.destroyOtherOnContact = true;
    ContactProbe& second = Probe(Box("Second", {0, 0, 0}, {2, 2, 2}, Layers::Default, true).gameObject());
    Rigidbody& key = Ball("Key", {0, 0, 0}, 0.5f, true);
    // A Ref turns false once its object is destroyed, where a plain pointer would be left
    // dangling.
    Ref<GameObject> keyObject(&key.gameObject());
    Probe(key.gameObject());

    Frames(3);

    EXPECT_FALSE(keyObject);
    // One line only: the key's side of the same contact and both sides of the second one are
    // dropped.
    EXPECT_THAT(ContactProbe::Journal(), ElementsAre("First:enter:Key"));
    EXPECT_EQ(second.Count("enter"), 0);
    EXPECT_EQ(Physics::Count().contacts, 0);
}

TEST_F(ContactReports, ObjectsDestroyedWhileTouchingLeaveTheRestStanding)
{
    BoxCollider& ground = Box("Ground", {0, -0.5f, 0}, {10, 1, 10}, Layers::Ground);
    Rigidbody& resting = Ball("Resting", {0, 0.5f, 0});
    // Starts 0.1 above the resting ball, whose top is at y = 1, so it lands almost at once.
    Rigidbody& falling = Ball("Falling", {0, 1.6f, 0});
    ContactProbe& fallingProbe = Probe(falling.gameObject());
    fallingProbe.destroySelfOnContact = true; // lands on the resting ball and goes at once
    Seconds(1);
    EXPECT_EQ(ContactProbe::Journal().size(), 1u);

    Seconds(3);
    ASSERT_TRUE(resting.IsSleeping());
    // The sleeping ball must wake when its support goes, or it would hang in the air and fail the
    // height check.
    Destroy(&ground.gameObject()); // under a body asleep
    Seconds(1);
    EXPECT_LT(resting.transform().position().y, -1.0f);
    // Only the resting ball's collider is left, as the ground and the falling ball are gone.
    EXPECT_EQ(Physics::Count().colliders, 1);
}

TEST_F(ContactReports, LayersThatIgnoreEachOtherNeitherTouchNorReport)
{
    constexpr int kGhosts = 9;
    Physics::IgnoreLayerCollision(Layers::Ground, kGhosts);
    ContactProbe& groundProbe = Probe(Box("Ground", {0, -0.5f, 0}, {10, 1, 10}, Layers::Ground).gameObject());
    Rigidbody& ghost = Ball("Ghost", {0, 1, 0});
    // The layer is changed on an object that already exists, and must count from the first step
    // on.
    ghost.gameObject().SetLayer(kGhosts);
    Seconds(1);
    EXPECT_LT(ghost.transform().position().y, -0.5f);
    EXPECT_EQ(groundProbe.entries.size(), 0u);

    // False lets the two layers collide again.
    Physics::IgnoreLayerCollision(Layers::Ground, kGhosts, false);
    // After a second of falling the ghost is far below the ground and fast, so both place and
    // speed are put back before the second try.
    ghost.transform().SetPosition({0, 1, 0});
    ghost.SetVelocity({0, 0, 0});
    Seconds(1);
    EXPECT_NEAR(ghost.transform().position().y, 0.5f, 0.02f);
    EXPECT_EQ(groundProbe.Count("collision"), 1);
}

} // namespace
} // namespace engine::testing
