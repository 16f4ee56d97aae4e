/*
 * Checks how a character controller moves, by building small worlds of boxes and balls and
 * comparing where it ends up. Move applies a displacement at once and without gravity, while
 * SimpleMove takes a speed and adds the fall, so tests of the latter alternate it with Frames(1)
 * to let time pass. Expected positions are those of the object's centre, which stands 1 above the
 * feet.
 */
#include <gtest/gtest.h>

#include "PhysicsFixture.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/math/Math.h"
#include "engine/physics/CharacterController.h"

namespace engine::testing {
namespace {

class CharacterControllerTest : public PhysicsFixture {
protected:
    // A controller of radius 0.5 and height 2 standing with its feet at `feet`.
    static CharacterController& Walker(glm::vec3 feet)
    {
        GameObject& object = Hidden("Walker", feet + glm::vec3(0, 1, 0));
        CharacterController& controller = object.AddComponent<CharacterController>();
        object.SetActive(true);
        return controller;
    }
};

TEST_F(CharacterControllerTest, AMoveStopsAtAWallAndSlidesAlongIt)
{
    // The wall's near face is at x = 3 - 0.5 = 2.5. The walker's centre stops a radius and a skin
    // width short of that, while the 2 units along Z are kept.
    Box("Wall", {3, 1, 0}, {1, 2, 10});
    CharacterController& walker = Walker({0, 0.5f, 0});
    walker.Move({5, 0, 2});
    const glm::vec3 position = walker.transform().position();
    EXPECT_NEAR(position.x, 2.5f - 0.5f - walker.skinWidth, 0.01f);
    EXPECT_NEAR(position.z, 2.0f, 0.05f);
    // Feet at 0.5 put the centre at 1.5, and it stays there in mid-air because Move adds no fall.
    EXPECT_NEAR(position.y, 1.5f, 1e-4f);
    EXPECT_FALSE(walker.isGrounded());
}

TEST_F(CharacterControllerTest, SimpleMoveFallsToTheGroundAndStaysGroundedWhileWalking)
{
    Box("Ground", {0, -0.5f, 0}, {40, 1, 40}, Layers::Ground);
    CharacterController& walker = Walker({0, 2, 0});
    // Falling 2 units takes about 0.64 s, so 60 frames (one second) leave time to land.
    for (int frame = 0; frame < 60; ++frame) {
        Frames(1);
        walker.SimpleMove({0, 0, 0});
    }
    EXPECT_TRUE(walker.isGrounded());
    EXPECT_NEAR(walker.transform().position().y, 1.0f, 0.02f);

    int groundedFrames = 0;
    for (int frame = 0; frame < 60; ++frame) {
        Frames(1);
        groundedFrames += walker.SimpleMove({3, 7, 0}) ? 1 : 0; // the y of a speed is ignored
    }
    EXPECT_EQ(groundedFrames, 60);
    EXPECT_NEAR(walker.transform().position().x, 3.0f, 0.05f);
    EXPECT_NEAR(walker.transform().position().y, 1.0f, 0.02f);
    EXPECT_NEAR(walker.velocity().x, 3.0f, 0.05f);
}

TEST_F(CharacterControllerTest, AGentleRampIsWalkedUpAndASteepOneIsNot)
{
    for (const float slope : {20.0f, 60.0f}) {
        SCOPED_TRACE(slope);
        Engine::Reset();
        Box("Ground", {0, -0.5f, 0}, {40, 1, 40});
        BoxCollider& ramp = Box("Ramp", {5, 0, 0}, {6, 1, 6});
        ramp.transform().SetRotation(Euler({0, 0, slope}));
        CharacterController& walker = Walker({0, 0.01f, 0});
        int grounded = 0;
        for (int frame = 0; frame < 240; ++frame) {
            Frames(1);
            grounded += walker.SimpleMove({2, 0, 0}) ? 1 : 0;
        }
        const glm::vec3 position = walker.transform().position();
        // The default slope limit has to lie between 20 and 60 degrees, or both passes would take
        // the same branch.
        if (slope < walker.slopeLimit) {
            EXPECT_GT(position.y, 2.0f);
            EXPECT_EQ(grounded, 240);
        } else {
            // At 60 degrees the ramp's upper face meets the ground at x of about 4.42, so a centre
            // short of 4.5 has not climbed it.
            EXPECT_LT(position.x, 4.5f); // held at the foot of the ramp
            EXPECT_LT(position.y, 1.2f);
        }
    }
}

TEST_F(CharacterControllerTest, KinematicSolidsBlockItWhileTriggersDynamicBodiesAndItsOwnPartsDoNot)
{
    CharacterController& walker = Walker({0, 0, 0});
    GameObject& sword = GameObject::Create("Sword", &walker.transform());
    sword.transform().SetLocalPosition({1, 0, 0});
    sword.AddComponent<BoxCollider>();
    Box("Mist", {2, 1, 0}, {1, 3, 3}, Layers::Default, true);
    Ball("Crate", {4, 1, 0}).SetUseGravity(false);
    Ball("Door", {8, 1, 0}, 0.5f, true);

    // The path leads through the sword, the mist and the crate, and only the door may end it: its
    // radius and the walker's take 1 off x = 8.
    walker.Move({10, 0, 0});

    EXPECT_NEAR(walker.transform().position().x, 8.0f - 1.0f - walker.skinWidth, 0.01f);
}

TEST_F(CharacterControllerTest, ADisabledControllerNeitherMovesNorBlocksRays)
{
    CharacterController& walker = Walker({0, 0, 0});
    RaycastHit hit;
    EXPECT_TRUE(Physics::Raycast({0, 10, 0}, {0, -1, 0}, 20, hit));
    walker.SetEnabled(false);
    EXPECT_FALSE(Physics::Raycast({0, 10, 0}, {0, -1, 0}, 20, hit));
    walker.Move({5, 0, 0});
    EXPECT_EQ(walker.transform().position(), glm::vec3(0, 1, 0));
}

TEST_F(CharacterControllerTest, TriggersSeeAControllerWalkingIn)
{
    ContactProbe& gate = Probe(Box("Gate", {3, 1, 0}, {1, 2, 2}, Layers::Default, true).gameObject());
    CharacterController& walker = Walker({0, 0, 0});
    // The gate spans x 2.5 to 3.5 and the walker covers 6 units, so it goes right through. A step
    // between moves is what lets the trigger notice it.
    for (int frame = 0; frame < 60; ++frame) {
        walker.Move({0.1f, 0, 0});
        Frames(1);
    }
    EXPECT_EQ(gate.Count("enter", "Walker"), 1);
    EXPECT_EQ(gate.Count("exit", "Walker"), 1);
}

TEST_F(CharacterControllerTest, AMoveThatIsNotANumberIsLoggedAndIgnored)
{
    CharacterController& walker = Walker({0, 0, 0});
    walker.Move({std::nanf(""), 0, 0});
    EXPECT_TRUE(Log::Contains(LogType::Error, "CharacterController on 'Walker'"));
    // NaN equals nothing, itself included, so this also fails if the bad value reached the
    // position.
    EXPECT_EQ(walker.transform().position(), glm::vec3(0, 1, 0));
}

} // namespace
} // namespace engine::testing
