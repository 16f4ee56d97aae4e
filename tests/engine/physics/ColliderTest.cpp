#include <gtest/gtest.h>

#include "PhysicsFixture.h"
#include "engine/core/Log.h"
#include "engine/math/Math.h"
#include "engine/scene/Objects.h"

namespace engine::testing {
namespace {

class ColliderTest : public PhysicsFixture {
protected:
    // The distance from a point 10 above (x, z) straight down to the first thing there, or -1.
    static float DropDistance(float x, float z = 0.0f)
    {
        RaycastHit hit;
        return Physics::Raycast({x, 10, z}, {0, -1, 0}, 20, hit, Layers::kAll) ? hit.distance : -1.0f;
    }
};

struct ShapeCase {
    const char* name;
    const char* component; // as scene data writes it
    float x;               // where the ray comes down
    float distance;        // -1: misses
};

TEST_F(ColliderTest, EachShapeTakesItsCentreSizeAndAxisFromData)
{
    AddScene("Shapes", R"({"objects": [
        {"name": "Box", "components": [{"type": "BoxCollider", "center": [0, 1, 0], "size": [2, 4, 2]}]},
        {"name": "Sphere", "position": [10, 0, 0], "components": [{"type": "SphereCollider", "center": [0, 2, 0], "radius": 1.5}]},
        {"name": "Upright", "position": [20, 0, 0], "components": [{"type": "CapsuleCollider", "radius": 0.5, "height": 3}]},
        {"name": "Lying", "position": [30, 0, 0], "components": [{"type": "CapsuleCollider", "radius": 0.5, "height": 3, "direction": "Z"}]},
        {"name": "Scaled", "position": [40, 0, 0], "scale": [2, 3, 1], "components": [{"type": "SphereCollider", "radius": 1}]}
    ]})");
    ASSERT_TRUE(SceneManager::LoadSceneNow("Shapes"));
    const ShapeCase cases[] = {
        {"box top is centre plus half the size", "Box", 0.0f, 7.0f},
        {"box edge", "Box", 1.1f, -1.0f},
        {"sphere top", "Sphere", 10.0f, 6.5f},
        {"capsule along Y reaches half its height", "Upright", 20.0f, 8.5f},
        {"capsule along Z is as high as its radius", "Lying", 30.0f, 9.5f},
        {"the largest scale axis scales a sphere", "Scaled", 40.0f, 7.0f},
        {"a scaled sphere stays round", "Scaled", 42.9f, 9.0f - std::sqrt(9.0f - 2.9f * 2.9f) + 1.0f},
    };
    for (const ShapeCase& c : cases)
        EXPECT_NEAR(DropDistance(c.x), c.distance, 0.02f) << c.name;
}

TEST_F(ColliderTest, NegativeSizesAreLoggedWithTheObjectAndThatColliderAloneStaysOut)
{
    BoxCollider& broken = Box("BrokenCrate", {0, 0, 0}, {1, -1, 1});
    Box("GoodCrate", {3, 0, 0}, {1, 1, 1});
    EXPECT_LT(DropDistance(0), 0.0f);
    EXPECT_TRUE(Log::Contains(LogType::Error, "BoxCollider on 'BrokenCrate' has a negative size (1, -1, 1)"));
    EXPECT_FALSE(broken.inWorld());
    EXPECT_NEAR(DropDistance(3), 9.5f, 1e-3f);

    broken.size = {1, 1, 1}; // fixed data is picked up
    EXPECT_NEAR(DropDistance(0), 9.5f, 1e-3f);
    EXPECT_TRUE(broken.inWorld());

    Log::ClearRecent();
    GameObject& ball = Hidden("BadBall", {6, 0, 0});
    ball.AddComponent<SphereCollider>().radius = -1;
    Rigidbody& body = ball.AddComponent<Rigidbody>();
    ball.SetActive(true);
    Seconds(0.5f);
    EXPECT_TRUE(Log::Contains(LogType::Error, "SphereCollider on 'BadBall'"));
    EXPECT_LT(body.transform().position().y, -0.5f); // a body without a usable collider still falls
}

TEST_F(ColliderTest, ScaleChangesReshapeTheColliderBeforeTheNextQuery)
{
    BoxCollider& hole = Box("Hole", {0, 0, 0}, {1, 1, 1});
    EXPECT_NEAR(DropDistance(0.9f), -1.0f, 1e-3f);
    hole.transform().SetLocalScale({2, 2, 2});
    EXPECT_NEAR(DropDistance(0.9f), 9.0f, 1e-3f);
    hole.transform().SetLocalScale({0, 0, 0});
    EXPECT_LT(DropDistance(0.05f), 0.0f); // shrunk to a speck
}

// A collider switched off and on again is the same component coming back (a ragdoll's bone
// collider with every defeat): whatever changed while it was away must be in the shape it comes
// back with.
TEST_F(ColliderTest, AColliderComingBackTakesTheFormItHasNow)
{
    struct AwayCase {
        const char* name;
        void (*change)(BoxCollider&);
        float distance; // straight down onto it from 10 above, at x 0.9; -1: misses
    };
    const AwayCase cases[] = {
        {"nothing changed", [](BoxCollider&) {}, -1.0f},
        {"grown while away", [](BoxCollider& box) { box.size = {4, 4, 4}; }, 8.0f},
        {"scaled while away", [](BoxCollider& box) { box.transform().SetLocalScale({2, 2, 2}); }, 9.0f},
        {"moved while away", [](BoxCollider& box) { box.transform().SetPosition({0.9f, 0, 0}); }, 9.5f},
        {"a centre moved while away", [](BoxCollider& box) { box.center = {0.9f, 1, 0}; }, 8.5f},
    };
    for (const AwayCase& c : cases) {
        SCOPED_TRACE(c.name);
        GameObject& crate = Hidden("Crate", {0, 0, 0});
        crate.AddComponent<Rigidbody>().SetKinematic(true);
        BoxCollider& box = crate.AddComponent<BoxCollider>();
        box.size = {1, 1, 1};
        crate.SetActive(true);
        EXPECT_LT(DropDistance(0.9f), 0.0f);
        EXPECT_NEAR(DropDistance(0), 9.5f, 1e-3f);
        box.SetEnabled(false);
        c.change(box);
        box.SetEnabled(true);
        EXPECT_NEAR(DropDistance(0.9f), c.distance, 1e-3f);
        DestroyImmediate(&box.gameObject());
    }

    // Bad data taken while away is logged again on the way back, and mended data is picked up.
    BoxCollider& box = Box("Crate", {0, 0, 0}, {1, 1, 1});
    box.SetEnabled(false);
    box.size = {1, -1, 1};
    Log::ClearRecent();
    box.SetEnabled(true);
    EXPECT_LT(DropDistance(0), 0.0f);
    EXPECT_TRUE(Log::Contains(LogType::Error, "BoxCollider on 'Crate' has a negative size"));
    box.SetEnabled(false);
    box.SetEnabled(true);
    EXPECT_LT(DropDistance(0), 0.0f) << "the shape it had before the bad data must not come back";
    box.size = {1, 1, 1};
    EXPECT_NEAR(DropDistance(0), 9.5f, 1e-3f);
}

// Colliders and bodies come and go all through a level; one that joins after another left must
// start from its own data, never from what the one before had.
TEST_F(ColliderTest, AColliderJoiningAfterAnotherLeftHasItsOwnShape)
{
    GameObject& ballObject = Hidden("Ball", {0, 0, 0});
    ballObject.AddComponent<SphereCollider>().radius = 2.0f;
    ballObject.SetActive(true);
    EXPECT_NEAR(DropDistance(0), 8.0f, 1e-3f);
    DestroyImmediate(&ballObject);

    Box("Slab", {0, 0, 0}, {1, 0.5f, 1});
    EXPECT_NEAR(DropDistance(0), 9.75f, 1e-3f);
    EXPECT_LT(DropDistance(1.5f), 0.0f);
}

TEST_F(ColliderTest, CollidersOnChildrenMoveWithTheNearestBodyAboveThem)
{
    Box("Ground", {0, -0.5f, 0}, {20, 1, 20});
    GameObject& cart = Hidden("Cart", {0, 3, 0});
    Rigidbody& body = cart.AddComponent<Rigidbody>();
    GameObject& wheel = GameObject::Create("Wheel", &cart.transform());
    wheel.transform().SetLocalPosition({0, -1, 0});
    SphereCollider& tyre = wheel.AddComponent<SphereCollider>();
    cart.SetActive(true);
    EXPECT_EQ(tyre.attachedRigidbody(), &body);

    Seconds(2);
    EXPECT_NEAR(wheel.transform().position().y, 0.5f, 0.02f); // the cart rests on its wheel
    EXPECT_NEAR(cart.transform().position().y, 1.5f, 0.02f);

    DestroyImmediate(&body);
    EXPECT_EQ(tyre.attachedRigidbody(), nullptr);
    cart.transform().SetPosition({5, 1.5f, 0}); // now a static collider that stays where it is put
    Seconds(1);
    EXPECT_NEAR(DropDistance(5), 9.0f, 0.02f);
}

TEST_F(ColliderTest, SwitchingTheTriggerFlagChangesWhetherBodiesPassThrough)
{
    BoxCollider& floor = Box("Floor", {0, -0.5f, 0}, {20, 1, 20}, Layers::Default, true);
    Rigidbody& ball = Ball("Ball", {0, 2, 0});
    Seconds(1);
    EXPECT_LT(ball.transform().position().y, 0.0f);

    floor.isTrigger = false;
    ball.transform().SetPosition({0, 2, 0});
    ball.SetVelocity({0, 0, 0});
    Seconds(1.5f);
    EXPECT_NEAR(ball.transform().position().y, 0.5f, 0.02f);
}

} // namespace
} // namespace engine::testing
