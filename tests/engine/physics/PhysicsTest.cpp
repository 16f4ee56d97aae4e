/*
 * Checks ray and sphere queries, the layer matrix and the repeatability of the simulation on small
 * scenes built in code. The query tests share one row of four boxes along +Z, laid out afresh for
 * each test. Several change a transform, a layer or an active flag and query again with no frame
 * in between, so the query itself has to catch up. The last part drops a heap of balls, resets the
 * engine, drops it again and compares the end positions without tolerance.
 */
#include <gtest/gtest.h>

#include "PhysicsFixture.h"
#include "engine/core/Log.h"
#include "engine/scene/Objects.h"

namespace engine::testing {
namespace {

using ::testing::ElementsAre;

// The boxes are 0.2 thick, so each near face lies 0.1 before its centre: 1.9, 2.9, 4.9 and 7.9.
// Tests also fetch boxes by root index in this order, 0 to 3, so inserting one changes what they
// pick up.
class PhysicsQueries : public PhysicsFixture {
protected:
    // Along +Z from the origin: a trigger volume, a box on IgnoreRaycast, a plain box, a ground box.
    void SetUp() override
    {
        PhysicsFixture::SetUp();
        Box("Volume", {0, 0, 2}, {1, 1, 0.2f}, Layers::Default, true);
        Box("Hidden", {0, 0, 3}, {1, 1, 0.2f}, Layers::IgnoreRaycast);
        Box("Wall", {0, 0, 5}, {1, 1, 0.2f});
        Box("Floor", {0, 0, 8}, {1, 1, 0.2f}, Layers::Ground);
    }
};

// One ray from the origin along +Z. The distance is read only when an object is expected.
struct RayCase {
    const char* name;
    std::uint32_t mask;
    QueryTriggers triggers;
    float maxDistance;
    const char* expected; // nullptr: no hit
    float distance;
};

TEST_F(PhysicsQueries, RaysFindTheClosestColliderTheirMaskAndTriggerRuleLetThrough)
{
    // The two ground rays differ only in length: the floor's near face is at 7.9, so 30 reaches it
    // and 7.5 stops short. A mask of 0 lets no layer through, and the full mask still answers
    // Volume because 1.9 comes before Hidden at 2.9.
    const RayCase cases[] = {
        {"defaults hit triggers and skip IgnoreRaycast", Layers::kDefaultQueryMask, QueryTriggers::Collide, 30, "Volume", 1.9f},
        {"ignoring triggers", Layers::kDefaultQueryMask, QueryTriggers::Ignore, 30, "Wall", 4.9f},
        {"asking for IgnoreRaycast", Layers::Mask(Layers::IgnoreRaycast), QueryTriggers::Collide, 30, "Hidden", 2.9f},
        {"ground only", Layers::Mask(Layers::Ground), QueryTriggers::Collide, 30, "Floor", 7.9f},
        {"ground only, too short", Layers::Mask(Layers::Ground), QueryTriggers::Collide, 7.5f, nullptr, 0},
        {"everything", Layers::kAll, QueryTriggers::Collide, 30, "Volume", 1.9f},
        {"no layer", 0, QueryTriggers::Collide, 30, nullptr, 0},
    };
    for (const RayCase& c : cases) {
        RaycastHit hit;
        const bool found = Physics::Raycast({0, 0, 0}, {0, 0, 1}, c.maxDistance, hit, c.mask, c.triggers);
        EXPECT_EQ(Physics::Raycast({0, 0, 0}, {0, 0, 1}, c.maxDistance, c.mask, c.triggers), found) << c.name;
        if (c.expected == nullptr) {
            EXPECT_FALSE(found) << c.name;
            continue;
        }
        ASSERT_TRUE(found) << c.name;
        EXPECT_EQ(hit.collider->gameObject().name(), c.expected) << c.name;
        EXPECT_NEAR(hit.distance, c.distance, 1e-3f) << c.name;
        // The ray starts at the origin and runs along +Z, so the z of the point equals the
        // distance.
        EXPECT_NEAR(hit.point.z, c.distance, 1e-3f) << c.name;
        EXPECT_NEAR(hit.normal.z, -1.0f, 1e-3f) << c.name;
    }
}

TEST_F(PhysicsQueries, RaysWithoutADirectionHitNothing)
{
    RaycastHit hit;
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, 0}, 30, hit));
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, std::nanf("")}, 30, hit));
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, 0, hit));
    // The three refused rays share this record, and none of them may leave a collider in it.
    EXPECT_EQ(hit.collider, nullptr);
    EXPECT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 10}, Physics::kInfinity, hit)); // length does not matter
}

struct OverlapCase {
    const char* name;
    glm::vec3 center;
    float radius;
    std::uint32_t mask;
    QueryTriggers triggers;
    std::vector<std::string> expected;
};

TEST_F(PhysicsQueries, SphereOverlapsListEveryColliderTheyTouchOnceInCreationOrder)
{
    // A radius of 1.6 around 3.5 spans 1.9 to 5.1, from the near face of Volume to the far face of
    // Wall, and stops before the floor at 7.9. 4.4 plus 0.5 is just 4.9, so bare contact counts as
    // touching; 6.0 to 7.0 lies in the free space between 5.1 and 7.9.
    const OverlapCase cases[] = {
        {"defaults", {0, 0, 3.5f}, 1.6f, Layers::kDefaultQueryMask, QueryTriggers::Collide, {"Volume", "Wall"}},
        {"ignoring triggers", {0, 0, 3.5f}, 1.6f, Layers::kDefaultQueryMask, QueryTriggers::Ignore, {"Wall"}},
        {"everything", {0, 0, 3.5f}, 1.6f, Layers::kAll, QueryTriggers::Collide, {"Volume", "Hidden", "Wall"}},
        {"ground only", {0, 0, 3.5f}, 1.6f, Layers::Mask(Layers::Ground), QueryTriggers::Collide, {}},
        {"touching the face", {0, 0, 4.4f}, 0.5f, Layers::kDefaultQueryMask, QueryTriggers::Collide, {"Wall"}},
        {"in the gap", {0, 0, 6.5f}, 0.5f, Layers::kAll, QueryTriggers::Collide, {}},
    };
    // The kept vector goes from case to case, so each answer must replace the last one whole.
    std::vector<Collider*> kept;
    for (const OverlapCase& c : cases) {
        std::vector<std::string> names;
        for (Collider* collider : Physics::OverlapSphere(c.center, c.radius, c.mask, c.triggers))
            names.push_back(collider->gameObject().name());
        EXPECT_EQ(names, c.expected) << c.name;

        std::vector<std::string> keptNames;
        // The case with three names is followed by one with none, so entries left over in the
        // vector would show here.
        EXPECT_EQ(Physics::OverlapSphere(c.center, c.radius, kept, c.mask, c.triggers), static_cast<int>(c.expected.size())) << c.name;
        for (Collider* collider : kept)
            keptNames.push_back(collider->gameObject().name());
        EXPECT_EQ(keptNames, c.expected) << c.name << ", into a kept vector";
    }
}

TEST_F(PhysicsQueries, QueriesSeeTransformsWrittenEarlierInTheSameFrame)
{
    Frames(3);
    BoxCollider* wall = SceneManager::GetActiveScene().GetRootGameObjects()[2]->GetComponent<BoxCollider>();
    ASSERT_EQ(wall->gameObject().name(), "Wall");
    // No frame runs after this write. The wall's near face is now at 0.9, ahead of the trigger at
    // 1.9.
    wall->transform().SetPosition({0, 0, 1});
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, 30, hit));
    EXPECT_EQ(hit.collider, wall);
    EXPECT_NEAR(hit.distance, 0.9f, 1e-3f);
}

TEST_F(PhysicsQueries, QueriesWithNoTransformWrittenBetweenThemStillSeeJoinsParentMovesAndLayers)
{
    // The world skips its look at the transforms when none was written since the last query:
    // what changes without a write of its own must still show.
    Frames(3);
    // Triggers are ignored and the default mask skips Hidden, so the first box to answer is Wall
    // at 4.9.
    auto closest = [] {
        RaycastHit hit;
        return Physics::Raycast({0, 0, 0}, {0, 0, 1}, 30, hit, Layers::kDefaultQueryMask, QueryTriggers::Ignore)
            ? hit.collider->gameObject().name()
            : std::string("nothing");
    };
    // Post would be hit at 3.9, before Wall, but it is hidden until SetActive. The repeated query
    // below runs with no write since the one before it, which leaves activation as the only change
    // to notice.
    GameObject& post = Hidden("Post", {0, 0, 4});
    post.AddComponent<BoxCollider>().size = {1, 1, 0.2f};
    EXPECT_EQ(closest(), "Wall");
    EXPECT_EQ(closest(), "Wall");
    post.SetActive(true);
    EXPECT_EQ(closest(), "Post") << "joined without a transform write since the last query";

    GameObject& holder = GameObject::Create("Holder");
    post.transform().SetParent(&holder.transform(), true);
    EXPECT_EQ(closest(), "Post");
    // Only the holder's transform is written: Post goes from z 4 to 24 with it, behind Wall.
    holder.transform().SetPosition({0, 0, 20});
    EXPECT_EQ(closest(), "Wall") << "moved with its parent";

    GameObject& wall = *SceneManager::GetActiveScene().GetRootGameObjects()[2];
    ASSERT_EQ(wall.name(), "Wall");
    EXPECT_EQ(closest(), "Wall");
    // With Wall masked out the ray goes on to Floor at 7.9, still ahead of Post.
    wall.SetLayer(Layers::IgnoreRaycast);
    EXPECT_EQ(closest(), "Floor") << "a layer change is no transform write";

    // A chain deeper than the world remembers is walked every time.
    GameObject& top = GameObject::Create("Top");
    // Ends on the last of 16 nested links, so Deep hangs below a long chain in which only Top is
    // moved. Going from z 30 to 3 puts its near face at 2.9, ahead of the other solid boxes the
    // ray may hit.
    Transform* link = &top.transform();
    for (int depth = 0; depth < 16; ++depth)
        link = &GameObject::Create("Link", link).transform();
    GameObject& deep = Hidden("Deep", {0, 0, 30}, link);
    deep.AddComponent<BoxCollider>().size = {1, 1, 0.2f};
    deep.SetActive(true);
    EXPECT_EQ(closest(), "Floor");
    top.transform().SetPosition({0, 0, -27});
    EXPECT_EQ(closest(), "Deep") << "moved with an ancestor sixteen levels up";
}

TEST_F(PhysicsQueries, ADisabledColliderOrHiddenObjectLeavesQueriesAtOnce)
{
    Frames(3);
    auto volume = SceneManager::GetActiveScene().GetRootGameObjects()[0]->GetComponent<BoxCollider>();
    RaycastHit hit;
    volume->SetEnabled(false);
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, 30, hit));
    EXPECT_EQ(hit.collider->gameObject().name(), "Wall");
    EXPECT_FALSE(volume->inWorld());

    volume->SetEnabled(true);
    // Taken from the record now, because the later ray overwrites it.
    GameObject& wall = hit.collider->gameObject();
    wall.SetActive(false);
    EXPECT_THAT(Physics::OverlapSphere({0, 0, 3.5f}, 1.6f), ElementsAre(volume));
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, 30, hit, Layers::kDefaultQueryMask, QueryTriggers::Ignore));
    EXPECT_EQ(hit.collider->gameObject().name(), "Floor");
}

TEST_F(PhysicsQueries, HitsOnABodyMadeOfSeveralCollidersNameThePartThatWasHit)
{
    // One body owns three colliders: its own box, an arm at x 3 and a sensor at x -3 on a layer
    // the default mask skips. A hit's collider names the part, while its rigidbody and transform
    // lead to the body at the root.
    GameObject& robot = Hidden("Robot", {0, 10, 0});
    Rigidbody& body = robot.AddComponent<Rigidbody>();
    body.SetKinematic(true);
    robot.AddComponent<BoxCollider>().size = {1, 1, 1};
    GameObject& arm = GameObject::Create("Arm", &robot.transform());
    arm.transform().SetLocalPosition({3, 0, 0});
    arm.AddComponent<SphereCollider>().radius = 0.5f;
    GameObject& sensor = GameObject::Create("Sensor", &robot.transform());
    sensor.transform().SetLocalPosition({-3, 0, 0});
    sensor.SetLayer(Layers::IgnoreRaycast);
    sensor.AddComponent<SphereCollider>();
    robot.SetActive(true);

    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({3, 20, 0}, {0, -1, 0}, 30, hit));
    EXPECT_EQ(&hit.collider->gameObject(), &arm);
    EXPECT_EQ(hit.rigidbody(), &body);
    EXPECT_EQ(hit.transform(), &robot.transform());
    EXPECT_NEAR(hit.point.y, 10.5f, 1e-3f);
    ASSERT_TRUE(Physics::Raycast({0, 20, 0}, {0, -1, 0}, 30, hit));
    EXPECT_EQ(&hit.collider->gameObject(), &robot);
    EXPECT_FALSE(Physics::Raycast({-3, 20, 0}, {0, -1, 0}, 15, hit)); // the sensor's layer is skipped
    ASSERT_TRUE(Physics::Raycast({-3, 20, 0}, {0, -1, 0}, 15, hit, Layers::kAll));
    EXPECT_EQ(&hit.collider->gameObject(), &sensor);

    std::vector<std::string> names;
    // A radius of 3.2 reaches past the centres of both side spheres, which lie 3 from the robot.
    for (Collider* collider : Physics::OverlapSphere({0, 10, 0}, 3.2f, Layers::kAll))
        names.push_back(collider->gameObject().name());
    EXPECT_THAT(names, ElementsAre("Robot", "Arm", "Sensor"));
}

TEST_F(PhysicsQueries, TheCollisionMatrixIsSymmetricAndRejectsLayersOutOfRange)
{
    // The pair starts out clear because the fixture's TearDown resets every layer pair; the matrix
    // outlives an engine reset, as the replay test below shows.
    EXPECT_FALSE(Physics::GetIgnoreLayerCollision(3, 9));
    Physics::IgnoreLayerCollision(9, 3);
    EXPECT_TRUE(Physics::GetIgnoreLayerCollision(3, 9));
    EXPECT_TRUE(Physics::GetIgnoreLayerCollision(9, 3));
    EXPECT_FALSE(Physics::GetIgnoreLayerCollision(3, 3));
    Physics::IgnoreLayerCollision(3, 40);
    EXPECT_TRUE(Log::Contains(LogType::Error, "0..31"));
}

} // namespace
} // namespace engine::testing

namespace engine::testing {
namespace {

class PhysicsAfreshTest : public PhysicsFixture {
protected:
    // A heap of balls dropped on a floor, some of them destroyed on the way, as a level's
    // defeated enemies are; returns where the survivors end.
    static std::vector<glm::vec3> PlayAHeap()
    {
        Box("Floor", {0, -0.5f, 0}, {20, 1, 20});
        std::vector<Rigidbody*> balls;
        // The offsets make an uneven column: ball 7 starts at x 0.6, y 7.3, z 0.2.
        for (int i = 0; i < 24; ++i)
            balls.push_back(&Ball("Ball" + std::to_string(i), {0.3f * static_cast<float>(i % 5), 1.0f + 0.9f * static_cast<float>(i), 0.2f * static_cast<float>(i % 3)}));
        Seconds(1);
        for (int i = 0; i < 24; i += 5)
            Destroy(&balls[static_cast<std::size_t>(i)]->gameObject());
        Seconds(2);
        std::vector<glm::vec3> ends;
        // The pointers at multiples of 5 belong to destroyed balls and must not be followed, so
        // the same rule skips them; 19 of 24 positions remain.
        for (int i = 0; i < 24; ++i)
            if (i % 5 != 0)
                ends.push_back(balls[static_cast<std::size_t>(i)]->transform().position());
        return ends;
    }
};

TEST_F(PhysicsAfreshTest, AGamePlayedAgainAfterAResetPlaysTheSame)
{
    // The world the game leaves behind keeps Bullet's pair cache, tree and pools; a new game
    // (or a benchmark's next run) must not inherit them and play differently.
    Physics::IgnoreLayerCollision(Layers::IgnoreRaycast, Layers::Default);
    // The first heap also starts from a reset, so that all three runs begin alike.
    Engine::Reset();
    const std::vector<glm::vec3> first = PlayAHeap();
    for (int round = 0; round < 2; ++round) {
        Engine::Reset();
        EXPECT_TRUE(Physics::GetIgnoreLayerCollision(Layers::IgnoreRaycast, Layers::Default)) << "the layer rules are the game's, not the world's";
        const std::vector<glm::vec3> again = PlayAHeap();
        ASSERT_EQ(again.size(), first.size());
        for (std::size_t i = 0; i < first.size(); ++i)
            EXPECT_EQ(again[i], first[i]) << "ball " << i << " in round " << round;
    }
}

} // namespace
} // namespace engine::testing
