/*
 * Poses a small sentry by inverse kinematics and measures where its head and hand end up. A test
 * sets wishes on the IKDriver, runs frames and reads the bones back; during a frame the animator
 * calls the driver, which turns the wishes into goals on that same animator. The sentry's states
 * have no clips, so a bone moves only through the goals or by the test's own hand. Wishes stay set
 * between frames while goals are given anew in each pass, so switching a wish off ends its goal.
 */
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/animation/Animator.h"
#include "engine/render/Camera.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Objects.h"
#include "support/EngineFixture.h"

namespace engine::testing {
namespace {

// The offsets add up along the chain: the head stands 1 + 0.2 + 0.3 + 0.5 = 2 high, the shoulder
// is at (0.3, 1.8, 0), and the two arm bones are 0.3 long each. The targets in the tests rest on
// these numbers. The bone map gives bare names, which are found however deep the bone lies.
constexpr const char* kSentryScene = R"({"objects": [{"name": "Sentry",
  "components": [{"type": "Animator", "humanBones": [
      {"bone": "Spine", "path": "Spine"}, {"bone": "Head", "path": "Head"},
      {"bone": "RightUpperArm", "path": "RightUpperArm"}, {"bone": "RightLowerArm", "path": "RightLowerArm"},
      {"bone": "RightHand", "path": "RightHand"}]}],
  "children": [{"name": "Hips", "position": [0, 1, 0], "children": [
      {"name": "Spine", "position": [0, 0.2, 0], "children": [
          {"name": "Chest", "position": [0, 0.3, 0], "children": [
              {"name": "Head", "position": [0, 0.5, 0]},
              {"name": "RightUpperArm", "position": [0.3, 0.3, 0], "children": [
                  {"name": "RightLowerArm", "position": [0.3, 0, 0], "children": [
                      {"name": "RightHand", "position": [0.3, 0, 0]}]}]}]}]}]}]}]})";

// Base and Arms ask for the IK pass and Face does not, so an evaluation should call layers 0 and 1
// but not 2.
constexpr const char* kPoseController = R"({"controller": "Pose", "layers": [
    {"name": "Base", "ikPass": true, "states": [{"name": "Stand"}]},
    {"name": "Arms", "ikPass": true, "weight": 1, "states": [{"name": "Hold"}]},
    {"name": "Face", "weight": 1, "states": [{"name": "Blank"}]}]})";

// Sets goals in the IK pass the way head-turning and weapon-holding behaviours do.
class IKDriver : public Behaviour {
public:
    // Must be set before the first frame, because the pass of layer 0 uses it without a null
    // check.
    Animator* animator = nullptr;
    std::vector<int> passes;
    std::vector<float> poseDeltas; // of layer 0's passes
    bool lookAt = false;
    Vector3 lookTarget{0.0f};
    float lookWeight = 1.0f;
    float clamp = 0.0f;
    bool reach = false;
    Vector3 handTarget{0.0f};
    Quaternion handRotation{1.0f, 0.0f, 0.0f, 0.0f};
    float rotationWeight = 0.0f;

protected:
    void OnAnimatorIK(int layer) override
    {
        passes.push_back(layer);
        // The pass comes once for each layer that asks, so goals and pose times are handled in
        // layer 0 alone, once an evaluation.
        if (layer != 0)
            return;
        poseDeltas.push_back(animator->poseDeltaTime());
        if (lookAt) {
            animator->SetLookAtWeight(lookWeight, 0.0f, 1.0f, 0.0f, clamp);
            animator->SetLookAtPosition(lookTarget);
        }
        if (reach) {
            animator->SetIKPositionWeight(AvatarIKGoal::RightHand, 1.0f);
            animator->SetIKPosition(AvatarIKGoal::RightHand, handTarget);
            animator->SetIKRotationWeight(AvatarIKGoal::RightHand, rotationWeight);
            animator->SetIKRotation(AvatarIKGoal::RightHand, handRotation);
        }
    }
};

class AnimatorIKTest : public EngineFixture {
protected:
    void SetUp() override
    {
        EngineFixture::SetUp();
        AddScene("Sentry", kSentryScene);
        ASSERT_TRUE(SceneManager::LoadSceneNow("Sentry"));
        animator = FindObjectOfType<Animator>();
        animator->SetController(AnimatorController::FromJson(nlohmann::json::parse(kPoseController), "animators/Pose.json"));
        driver = &animator->gameObject().AddComponent<IKDriver>();
        driver->animator = animator;
        head = animator->GetBoneTransform(HumanBodyBones::Head);
        hand = animator->GetBoneTransform(HumanBodyBones::RightHand);
        // A fatal failure in SetUp keeps the test body from running, so the tests can use these
        // pointers directly.
        ASSERT_NE(head, nullptr);
        ASSERT_NE(hand, nullptr);
    }

    // The yaw, in degrees, between the head's forward axis and the world's.
    float HeadYaw() const { return SignedAngle({0.0f, 0.0f, 1.0f}, head->forward(), {0.0f, 1.0f, 0.0f}); }

    Animator* animator = nullptr;
    IKDriver* driver = nullptr;
    Transform* head = nullptr;
    Transform* hand = nullptr;
};

TEST_F(AnimatorIKTest, TheIKPassRunsOnceAnEvaluationForEveryLayerThatAsksForIt)
{
    Frames(2);
    EXPECT_EQ(driver->passes, (std::vector<int>{0, 1, 0, 1}));
    // Two frames of two IK layers have made four passes; with the animator off the count must
    // stand still.
    animator->SetEnabled(false);
    Frames(2);
    EXPECT_EQ(driver->passes.size(), 4u);
}

TEST_F(AnimatorIKTest, ALookAtTurnsTheHeadTowardsItsTargetByItsWeightWithinItsClamp)
{
    // A target at +X from the head is a turn of 90 degrees, and half the weight makes it 45. The
    // target at (5, 2, -5) lies 135 degrees round: a clamp of 0.5 holds the turn to 90, while a
    // clamp of 0 lets all of it through.
    struct Case {
        Vector3 target;
        float weight;
        float clamp;
        float yaw;
    };
    // The head sits at (0, 2, 0) and faces +Z.
    for (const Case& look : {Case{{5.0f, 2.0f, 0.0f}, 1.0f, 0.0f, 90.0f}, Case{{5.0f, 2.0f, 0.0f}, 0.5f, 0.0f, 45.0f},
                             Case{{5.0f, 2.0f, -5.0f}, 1.0f, 0.5f, 90.0f}, Case{{5.0f, 2.0f, -5.0f}, 1.0f, 0.0f, 135.0f},
                             Case{{5.0f, 2.0f, 0.0f}, 0.0f, 0.0f, 0.0f}}) {
        SCOPED_TRACE(::testing::Message() << "weight " << look.weight << " clamp " << look.clamp << " yaw " << look.yaw);
        driver->lookAt = true;
        driver->lookTarget = look.target;
        driver->lookWeight = look.weight;
        driver->clamp = look.clamp;
        Frames(1);
        EXPECT_NEAR(HeadYaw(), look.yaw, 0.1f);
        Frames(5); // every evaluation starts again from the pose, so the turn does not build up
        EXPECT_NEAR(HeadYaw(), look.yaw, 0.1f);
    }
}

TEST_F(AnimatorIKTest, GoalsLastOneEvaluationAndTheHeadReturnsWhenNoLongerAsked)
{
    driver->lookAt = true;
    driver->lookTarget = {5.0f, 2.0f, 0.0f};
    Frames(1);
    ASSERT_NEAR(HeadYaw(), 90.0f, 0.1f);
    // No clip writes the head, so with no goal in this evaluation the animator has to take back
    // its own turn.
    driver->lookAt = false;
    Frames(1);
    EXPECT_NEAR(HeadYaw(), 0.0f, 0.1f);
}

// Taking back the last turn must not overwrite a rotation written since: the head stays at -30
// degrees instead of returning to 0.
TEST_F(AnimatorIKTest, AHeadMovedByAnotherSystemAfterTheIKKeepsThatPose)
{
    driver->lookAt = true;
    driver->lookTarget = {5.0f, 2.0f, 0.0f};
    Frames(1);
    driver->lookAt = false;
    head->SetLocalRotation(Euler({0.0f, -30.0f, 0.0f})); // a ragdoll blend, say
    Frames(1);
    EXPECT_NEAR(HeadYaw(), -30.0f, 0.1f);
}

TEST_F(AnimatorIKTest, AHandGoalBendsTheArmSoTheHandReachesItAndKeepsTheBoneLengths)
{
    Transform* shoulder = animator->GetBoneTransform(HumanBodyBones::RightUpperArm);
    Transform* elbow = animator->GetBoneTransform(HumanBodyBones::RightLowerArm);
    driver->reach = true;
    // Seen from the shoulder this is (0.2, -0.2, 0.3), about 0.41 away and so within the arm's
    // 0.6; the elbow has to bend to bring the hand there.
    driver->handTarget = {0.5f, 1.6f, 0.3f};
    driver->handRotation = Euler({0.0f, 0.0f, 90.0f});
    driver->rotationWeight = 1.0f;
    Frames(1);
    EXPECT_NEAR(Distance(hand->position(), driver->handTarget), 0.0f, 1e-3f);
    EXPECT_NEAR(Distance(shoulder->position(), elbow->position()), 0.3f, 1e-4f);
    EXPECT_NEAR(Distance(elbow->position(), hand->position()), 0.3f, 1e-4f);
    EXPECT_NEAR(Angle(hand->rotation(), driver->handRotation), 0.0f, 0.1f);

    driver->handTarget = {0.3f, 1.8f, 2.0f}; // out of reach: the arm points at it
    Frames(1);
    // The target is 2 units from the shoulder, so the hand can only point at it. A
    // shoulder-to-hand distance of 0.6 shows the arm straight and no bone stretched.
    EXPECT_NEAR(Angle(hand->position() - shoulder->position(), driver->handTarget - shoulder->position()), 0.0f, 0.5f);
    EXPECT_NEAR(Distance(shoulder->position(), hand->position()), 0.6f, 1e-3f);
}

TEST_F(AnimatorIKTest, ALookAtWithoutAHeadBoneIsReportedOnceAndDoesNothingElse)
{
    GameObject& model = GameObject::Create("Headless");
    Animator& headless = model.AddComponent<Animator>();
    headless.SetController(AnimatorController::FromJson(nlohmann::json::parse(kPoseController), "animators/Pose.json"));
    IKDriver& looker = model.AddComponent<IKDriver>();
    looker.animator = &headless;
    looker.lookAt = true;
    Frames(3);
    int errors = 0;
    // Only errors naming this object count, and three frames that each ask for the look-at must
    // add just one.
    for (const Log::Entry& entry : Log::Recent())
        errors += entry.type == LogType::Error && entry.message.find("'Headless'") != std::string::npos;
    EXPECT_EQ(errors, 1);
}

TEST_F(AnimatorIKTest, AtAReducedRateTheIKPassRunsWithEachPoseAndCoversTheTimeSinceTheLast)
{
    struct Case {
        const char* place;
        float cameraZ; // the camera looks along +Z from here; the sentry stands at the origin
        int interval;
    };
    animator->cullingMode = AnimatorCullingMode::ReduceWhenUnseen;
    GameObject& eye = GameObject::Create("Eye");
    eye.AddComponent<Camera>();
    for (const Case& row : {Case{"seen", -10.0f, 1}, Case{"behind the camera", 10.0f, 4}}) {
        SCOPED_TRACE(row.place);
        eye.transform().SetPosition({0.0f, 2.0f, row.cameraZ});
        Frames(4);
        driver->passes.clear();
        driver->poseDeltas.clear();
        Frames(16);
        // Sixteen frames make 16 poses and 32 passes in view, but 4 poses and 8 passes behind the
        // camera.
        EXPECT_EQ(driver->passes.size(), static_cast<std::size_t>(2 * 16 / row.interval)); // both IK layers
        ASSERT_FALSE(driver->poseDeltas.empty());
        // The first pose can cover time from before the lists were cleared, so the check starts at
        // the second. At an interval of 4 each must cover 4/60 of a second.
        for (std::size_t pass = 1; pass < driver->poseDeltas.size(); ++pass)
            EXPECT_NEAR(driver->poseDeltas[pass], static_cast<float>(row.interval) / 60.0f, 1e-5f);
    }
}

} // namespace
} // namespace engine::testing
