/*
 * Checks an enemy that strafes around its start place once the player reaches its control point.
 * SetUp loads a scene with the walking enemy 5 ahead of the player and turned to face it;
 * EnterPoint then starts the walking. The tests follow its targets, pauses and facing over many
 * frames, and see that its controller and walking layer yield to the ragdoll. A separate table
 * pins the animation blend chosen for each angle.
 */
#include <gtest/gtest.h>

#include "GroundedFixture.h"
#include "engine/animation/Animator.h"
#include "engine/math/Math.h"
#include "engine/physics/CharacterController.h"
#include "game/enemies/EnemyRandomWalking.h"
#include "game/enemies/Ragdoll.h"

namespace game::testing {
namespace {

class Walker : public GroundedFixture {
protected:
    void SetUp() override
    {
        GroundedFixture::SetUp();
        LoadGrounded(GroundedSceneJson(R"({"prefab": "prefabs/enemies/RandomWalkingEnemy.json", "position": [0, 0, 5], "rotation": [0, 180, 0]})"));
        walker = engine::FindObjectOfType<EnemyRandomWalking>();
        ASSERT_NE(walker, nullptr);
    }
    EnemyRandomWalking* walker = nullptr;
};

TEST_F(Walker, WaitsUntilThePlayerReachesItsPoint)
{
    const glm::vec3 start = walker->transform().position();
    RunSeconds(2);
    EXPECT_FALSE(walker->isMoving());
    EXPECT_LT(engine::Distance(walker->transform().position(), start), 0.05f);
}

TEST_F(Walker, StrafesAroundItsStartPlaceWithinItsRadiusWhileFacingThePlayer)
{
    EnterPoint();
    EXPECT_TRUE(walker->isMoving());
    const glm::vec3 start = walker->startPlace();
    float farthest = 0.0f;
    bool paused = false;
    // These 600 frames are 10 s, long enough for several walks and pauses. Targets are checked in
    // every frame because a new one can be picked at any time.
    for (int frame = 0; frame < 600; ++frame) {
        Frames(1);
        const glm::vec3 offset = walker->transform().position() - start;
        farthest = std::max(farthest, glm::length(glm::vec2(offset.x, offset.z)));
        paused = paused || !walker->isMoving();
        const glm::vec3 target = walker->currentTargetPlace() - start;
        EXPECT_LE(std::abs(target.z), EnemyRandomWalking::kDepthLimit + 1e-4f);
        EXPECT_LE(glm::length(glm::vec2(target.x, target.z)), walker->movementRadius + 1e-3f);
    }
    EXPECT_GT(farthest, 0.5f) << "it walks";
    // The targets stay inside the radius, but the body is allowed 0.6 beyond it.
    EXPECT_LE(farthest, walker->movementRadius + 0.6f);
    EXPECT_TRUE(paused) << "and pauses between walks";
    // The player stands at the origin, so the negated position points to it. Height is projected
    // out, and a dot product above 0.95 means facing within about 18 degrees.
    const glm::vec3 toPlayer = engine::Normalized(engine::ProjectOnPlane(-walker->transform().position(), {0, 1, 0}));
    EXPECT_GT(glm::dot(walker->transform().forward(), toPlayer), 0.95f);
}

TEST_F(Walker, LimpItStopsItsControllerAndItsWalkingLayerAndTakesThemBackWhenItStands)
{
    Ragdoll& ragdoll = *walker->ragdoll;
    ragdoll.SetRagdollEnabled(true);
    EXPECT_FALSE(walker->controller->enabled());
    EXPECT_FLOAT_EQ(walker->animator->GetLayerWeight(1), 0.0f);
    // Raised by hand, so the recovery is checked without waiting for the body to get up.
    ragdoll.OnStandUp.Raise();
    EXPECT_TRUE(walker->controller->enabled());
    EXPECT_FLOAT_EQ(walker->animator->GetLayerWeight(1), 1.0f);
}

struct BlendCase {
    float alpha;
    glm::vec2 blend;
};

TEST(WalkingBlend, TheBlendTellsWhichWayTheWalkerStepsFromTheAngleToItsTarget)
{
    // In x, 1 stands for angles ahead and -1 for those behind; y carries the sign of the side. The
    // bounds are not symmetric: 90 still gives x = 1, but -90 gives -1. Near straight ahead y is
    // 0, so 9.9 gives 0 while 10 already gives 1.
    const BlendCase cases[] = {
        {0, {1, 0}},      {9.9f, {1, 0}},    {10, {1, 1}},       {90, {1, 1}},      {90.1f, {-1, 1}},   {170, {-1, 1}},
        {175, {-1, 0}},   {180, {-1, 1}},    {-9.9f, {1, 0}},    {-10, {1, -1}},    {-90, {-1, -1}},    {-89.9f, {1, -1}},
        {-175, {-1, 0}},  {-170, {-1, -1}},  {-180, {-1, -1}},
    };
    for (const BlendCase& c : cases) {
        SCOPED_TRACE(c.alpha);
        EXPECT_EQ(EnemyRandomWalking::BlendFor(c.alpha), c.blend);
    }
}

} // namespace
} // namespace game::testing
