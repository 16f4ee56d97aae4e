/*
 * Checks where enemies from the shipped prefabs look and when a fat one takes its shape. Gaze
 * loads a striking enemy, switches its behaviour off and drives LookAtTarget by hand, reading the
 * effect from the weight and from the head bone. Fat only needs the loaded scene and the clock.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "GroundedFixture.h"
#include "engine/animation/Animator.h"
#include "game/enemies/GetFat.h"
#include "game/enemies/LookAtTarget.h"
#include "game/enemies/SetEnemiesLookAt.h"
#include "game/frame/AnimatorHashes.h"
#include "game/player/Player.h"

namespace game::testing {
namespace {

class Gaze : public GroundedFixture {
protected:
    void SetUp() override
    {
        GroundedFixture::SetUp();
        LoadGrounded(GroundedSceneJson(R"({"prefab": "prefabs/enemies/StrikingEnemy.json", "position": [0, 0, 5], "rotation": [0, 180, 0]})"));
        look = engine::FindObjectOfType<LookAtTarget>();
        // A fatal failure in SetUp keeps the test body from running, so the tests can use look and
        // head without checking them.
        ASSERT_NE(look, nullptr);
        // The striker switches the gaze itself each frame; here the test does.
        engine::FindObjectOfType<StrikingEnemy>()->SetEnabled(false);
        kite = &engine::GameObject::Create("Kite2").transform();
        kite->SetPosition({8, 3, 15});
        head = look->animator->GetBoneTransform(engine::HumanBodyBones::Head);
        ASSERT_NE(head, nullptr);
    }
    // The cosine of the angle between the head's forward and the way to the kite: 1 is straight at
    // it, 0 at right angles, below 0 turned away.
    [[nodiscard]] float HeadAlignment() const
    {
        return glm::dot(head->forward(), glm::normalize(kite->position() - head->position()));
    }

    LookAtTarget* look = nullptr;
    engine::Transform* kite = nullptr;
    engine::Transform* head = nullptr;
};

TEST_F(Gaze, TheGazeGrowsWithAHalfSecondTimeConstantAndDropsAtOnce)
{
    look->SetIKTarget(kite);
    look->CanLookAt(true);
    const float before = HeadAlignment();
    RunSeconds(0.5);
    // weight' = 2 (1 - weight): after half a second about 1 - 1/e.
    EXPECT_NEAR(look->weight, 1.0f - std::exp(-1.0f), 0.03f);
    RunSeconds(2.0);
    // After 2.5 s, five time constants, only about e^-5 = 0.007 is missing from 1.
    EXPECT_GT(look->weight, 0.98f);
    EXPECT_GT(HeadAlignment(), before + 0.1f) << "the head has turned to the target";
    look->CanLookAt(false);
    Frames(1);
    EXPECT_FLOAT_EQ(look->weight, 0.0f);
}

TEST_F(Gaze, WithoutATargetOrAControllerNoLookIsApplied)
{
    look->CanLookAt(true);
    look->SetIKTarget(nullptr);
    RunSeconds(0.5);
    // With a target, the same half second brings the weight to about 0.63.
    EXPECT_FLOAT_EQ(look->weight, 0.0f);
}

TEST_F(Gaze, TheEnemyLooksAtThePlayersCameraOnceTheScenesLookAtSetterHasNotSaidOtherwise)
{
    // No camera in this scene: the enemy looks at the player itself.
    EXPECT_EQ(look->lookAtTarget.Get(), &engine::FindObjectOfType<Player>()->transform());
}

TEST_F(Gaze, OneSetterPointsEveryEnemysGazeAtItsTarget)
{
    engine::GameObject& setter = engine::GameObject::Create("Setter");
    // The setter stays inactive until its target is filled in, because it acts on activation: the
    // checks below pass without a frame in between.
    setter.SetActive(false);
    setter.AddComponent<SetEnemiesLookAt>()._target = kite;
    setter.SetActive(true);
    EXPECT_TRUE(look->canLookAt);
    EXPECT_EQ(look->lookAtTarget.Get(), kite);
}

class Fat : public GroundedFixture {};

TEST_F(Fat, AFatEnemyTakesItsShapeATenthOfASecondAfterStart)
{
    LoadGrounded(GroundedSceneJson(R"({"prefab": "prefabs/enemies/FatEnemy.json", "position": [0, 0, 5], "rotation": [0, 180, 0]})"));
    engine::Animator* model = engine::FindObjectOfType<GetFat>()->animator.Get();
    ASSERT_NE(model, nullptr);
    EXPECT_FLOAT_EQ(model->GetFloat(AnimatorHashes::FatValue), 0.0f);
    RunSeconds(0.12);
    EXPECT_FLOAT_EQ(model->GetFloat(AnimatorHashes::FatValue), 1.0f);
}

} // namespace
} // namespace game::testing
