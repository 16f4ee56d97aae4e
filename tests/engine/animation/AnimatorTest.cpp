/*
 * Drives an Animator through frames of a sixtieth of a second and checks its states, its
 * parameters and the bones it poses. With the sample controller in animators/Grunt.json, tests set
 * parameters or call Play, run Frames, then read the state info or a bone's transform. Others feed
 * in broken data and look for the complaint in the log, in the controller's problem list or in a
 * LoadError. The reduced-rate tests watch a bone's version number to learn in which frames an
 * animator posed, and compare an unseen animator with one that poses in each frame.
 */
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/animation/Animator.h"
#include "engine/core/Time.h"
#include "engine/data/LoadContext.h"
#include "engine/render/Camera.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Objects.h"
#include "support/EngineFixture.h"

namespace engine::testing {
namespace {

// Hash identifiers are fixed at compile time and equal for parameters and states.
static_assert(Animator::StringToHash("") == -2128831035);
// The value is above the largest int and wraps to a negative one, so the sign of an identifier
// means nothing.
static_assert(Animator::StringToHash("a") == static_cast<int>(0xE40C292Cu));
// Letter case counts, so a name must be spelt as in the controller's data.
static_assert(Animator::StringToHash("Attack") != Animator::StringToHash("attack"));

// The first five are parameters of the sample controller, the other five its states; kDead is the
// bool and kDeadState the state it leads to.
const int kMotion = Animator::StringToHash("MotionValue");
const int kVertical = Animator::StringToHash("VerticalMotion");
const int kAttack = Animator::StringToHash("Attack");
const int kDead = Animator::StringToHash("IsDead");
const int kVariant = Animator::StringToHash("Variant");
const int kIdle = Animator::StringToHash("Idle");
const int kRun = Animator::StringToHash("Run");
const int kSprint = Animator::StringToHash("Sprint");
const int kStrike = Animator::StringToHash("Strike");
const int kDeadState = Animator::StringToHash("Dead");

// The bone map mixes full paths with the bare names Head and RightUpperArm, which are found
// although they lie below Chest.
constexpr const char* kGruntScene = R"({"objects": [{"name": "Grunt",
  "components": [{"type": "Animator", "controller": "animators/Grunt.json", "humanBones": [
      {"bone": "Hips", "path": "Hips"}, {"bone": "Spine", "path": "Hips/Spine"}, {"bone": "Head", "path": "Head"},
      {"bone": "RightUpperArm", "path": "RightUpperArm"}]}],
  "children": [{"name": "Hips", "position": [0, 1, 0], "children": [
      {"name": "Spine", "position": [0, 0.2, 0], "children": [
          {"name": "Chest", "position": [0, 0.3, 0], "children": [
              {"name": "Head", "position": [0, 0.5, 0]},
              {"name": "RightUpperArm", "position": [0.3, 0.3, 0]}]}]}]}]}]})";

// Brings a yaw above 180 degrees into the negative range so that it compares directly with a
// signed angle: 350 becomes -10, while 33 stays.
float Yaw(Quaternion rotation)
{
    const float yaw = EulerAngles(rotation).y;
    return yaw > 180.0f ? yaw - 360.0f : yaw;
}

class AnimatorTest : public EngineFixture {
protected:
    void SetUp() override
    {
        EngineFixture::SetUp();
        AddScene("Grunt", kGruntScene);
        ASSERT_TRUE(SceneManager::LoadSceneNow("Grunt"));
        animator = FindObjectOfType<Animator>();
        ASSERT_NE(animator, nullptr);
        ASSERT_NE(animator->runtimeController(), nullptr);
    }

    // The path names each level below the animator's object and must exist, since the result of
    // Find is used without a null check.
    Transform& Bone(const char* path) const { return *animator->transform().Find(path); }
    // During a fade this is still the state being left, not the one being entered.
    int State(int layer = 0) const { return animator->GetCurrentAnimatorStateInfo(layer).shortNameHash; }

    Animator* animator = nullptr;
};

// --- states and transitions ---------------------------------------------------------------------

TEST_F(AnimatorTest, ALayerStartsInItsDefaultStateAndAdvancesInGameTime)
{
    EXPECT_EQ(State(), kIdle);
    // Thirty frames are half a second, which is half of Idle's one-second length.
    Frames(30);
    const AnimatorStateInfo info = animator->GetCurrentAnimatorStateInfo(0);
    EXPECT_NEAR(info.normalizedTime, 0.5f, 1e-4f);
    EXPECT_FLOAT_EQ(info.length, 1.0f);
    EXPECT_TRUE(info.loop);
    // The full path is the layer's name, a dot and the state's name, while IsName accepts the bare
    // state name.
    EXPECT_EQ(info.fullPathHash, Animator::StringToHash("Base.Idle"));
    EXPECT_TRUE(info.IsName("Idle"));

    Time::SetTimeScale(0.0f);
    Frames(30);
    EXPECT_NEAR(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.5f, 1e-4f);
    // At half speed thirty frames add only a quarter of a second, from 0.5 to 0.75.
    Time::SetTimeScale(0.5f);
    Frames(30);
    EXPECT_NEAR(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.75f, 1e-4f);
}

TEST_F(AnimatorTest, ClipsAreSampledBetweenTheirKeys)
{
    Frames(30);
    EXPECT_NEAR(Yaw(Bone("Hips/Spine").localRotation()), 10.0f, 1e-2f); // half way from 0 to 20 degrees

    animator->SetFloat(kMotion, 1.0f);
    // The frame that takes a transition without a fade leaves the new state at its start, so only
    // the six frames after it count as time in Run.
    Frames(1 + 6); // into Run, then 0.1 s of it
    EXPECT_NEAR(Bone("Hips").localPosition().y, 1.08f, 1e-4f);
}

TEST_F(AnimatorTest, NumberConditionsMoveBetweenStatesBothWays)
{
    animator->SetFloat(kMotion, 0.5f); // not greater than the threshold
    Frames(1);
    EXPECT_EQ(State(), kIdle);
    animator->SetFloat(kMotion, 1.0f);
    Frames(1);
    EXPECT_EQ(State(), kRun);
    // The float still holds Run in place, so it is the integer alone that moves the state on.
    animator->SetInteger(kVariant, 2);
    Frames(1);
    EXPECT_EQ(State(), kSprint);
    EXPECT_FLOAT_EQ(animator->GetCurrentAnimatorStateInfo(0).length, 0.25f); // Run's clip at double speed
}

TEST_F(AnimatorTest, ATriggerFadesIntoItsStateAndIsUsedUpByTheTransition)
{
    animator->SetTrigger(kAttack);
    Frames(1);
    EXPECT_TRUE(animator->IsInTransition(0));
    EXPECT_EQ(State(), kIdle); // the state being left
    EXPECT_EQ(animator->GetNextAnimatorStateInfo(0).shortNameHash, kStrike);
    // Eight frames in all, about 0.13 s, outlast the fade, and only then does Strike become the
    // current state.
    Frames(7);
    EXPECT_FALSE(animator->IsInTransition(0));
    EXPECT_EQ(State(), kStrike);
    Frames(30); // the strike runs out and leaves at its exit time
    EXPECT_EQ(State(), kIdle);
    Frames(60);
    EXPECT_EQ(State(), kIdle); // the trigger was used: no second strike
}

// A trigger is not dropped at the end of a frame: it stays set until a transition uses it.
TEST_F(AnimatorTest, ATriggerThatNoTransitionCanTakeYetWaitsUntilOneCan)
{
    animator->SetTrigger(kAttack);
    Frames(8);
    ASSERT_EQ(State(), kStrike);
    animator->SetTrigger(kAttack); // a strike does not strike again from inside itself
    Frames(10);
    EXPECT_EQ(State(), kStrike);
    Frames(30); // the strike ends; back in Idle the waiting trigger starts a fresh one
    EXPECT_EQ(State(), kStrike);
    EXPECT_LT(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.9f); // the first would be past 1.5 by now
}

// Idle's own transition to Run and the one from any state to Dead are both open in the first
// frame, and the second must win.
TEST_F(AnimatorTest, TransitionsFromAnyStateComeFirst)
{
    animator->SetFloat(kMotion, 1.0f);
    animator->SetBool(kDead, true);
    Frames(1);
    EXPECT_EQ(State(), kDeadState);
    Frames(120);
    EXPECT_EQ(State(), kDeadState); // never back to itself while the bool stays true
    // The time goes on counting after a clip that does not loop has ended: 120 frames over a
    // length of one second give 2.
    EXPECT_NEAR(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 2.0f, 1e-3f);
}

TEST_F(AnimatorTest, PlayJumpsToAStateAtANormalisedTimeAtOnce)
{
    animator->SetFloat(kMotion, 1.0f); // keeps Run from going back to Idle
    // Play needs no frame to take effect, as the checks ahead of the first frame show.
    animator->Play(kRun, 0, 0.5f);
    AnimatorStateInfo info = animator->GetCurrentAnimatorStateInfo(0);
    EXPECT_EQ(info.shortNameHash, kRun);
    EXPECT_FLOAT_EQ(info.normalizedTime, 0.5f);
    Frames(1);
    animator->Play(kRun); // already playing: keeps its place
    // Run's clip lasts 0.5 s, since Sprint plays it at double speed in 0.25, so one frame moves
    // the normalised time by (1/60) / 0.5 = 2/60.
    EXPECT_NEAR(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.5f + 2.0f / 60.0f, 1e-4f);
    // A state other than the current one, given no time, starts at 0.
    animator->Play(kStrike);
    EXPECT_FLOAT_EQ(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.0f);
    // A fade of no length is a jump, so Idle is current before another frame has run.
    animator->CrossFade("Idle", 0.0f);
    EXPECT_EQ(State(), kIdle);
}

TEST_F(AnimatorTest, PlayingAStateThatDoesNotExistChangesNothingAndSaysSoOnce)
{
    animator->Play(Animator::StringToHash("Fly"));
    animator->Play(Animator::StringToHash("Fly"));
    EXPECT_EQ(State(), kIdle);
    int errors = 0;
    for (const Log::Entry& entry : Log::Recent())
        errors += entry.type == LogType::Error && entry.message.find("'Grunt'") != std::string::npos;
    EXPECT_EQ(errors, 1);
}

TEST_F(AnimatorTest, UnknownIdsAndMismatchedTypesAreIgnoredWithoutHarm)
{
    // Drops whatever the set-up may have logged, so that the empty log below speaks for these
    // calls alone.
    Log::ClearRecent();
    animator->SetFloat(Animator::StringToHash("NoSuchParameter"), 3.0f);
    animator->SetTrigger(0);
    animator->SetBool(kMotion, true);  // a float, not a bool
    animator->SetFloat(kAttack, 1.0f); // a trigger, not a float
    animator->SetLayerWeight(7, 1.0f);
    EXPECT_EQ(animator->GetFloat(Animator::StringToHash("NoSuchParameter")), 0.0f);
    EXPECT_EQ(animator->GetFloat(kMotion), 0.0f);
    // Running frames gives a wrongly set trigger or float the chance to change the state.
    Frames(10);
    EXPECT_EQ(State(), kIdle);
    EXPECT_TRUE(Log::Recent().empty());

    // Without a controller there are no parameters to set and no state to report, so the hash is
    // 0. The last frame has no check of its own: it only has to run through.
    Animator& bare = GameObject::Create("Bare").AddComponent<Animator>();
    bare.SetFloat(kMotion, 1.0f);
    bare.SetTrigger(kAttack);
    EXPECT_EQ(bare.GetCurrentAnimatorStateInfo(0).shortNameHash, 0);
    Frames(1);
}

TEST_F(AnimatorTest, DampedFloatsApproachTheirTargetSmoothlyWithoutOvershooting)
{
    const float dt = 1.0f / 60.0f;
    float previous = 0.0f;
    float atDampTime = 0.0f;
    // One second is five times the damping time. Frame 12 is 0.2 s, one damping time, where an
    // exponential approach would stand at about 0.63; the wide bounds leave room for other smooth
    // curves.
    for (int frame = 1; frame <= 60; ++frame) {
        animator->SetFloat(kVertical, 1.0f, 0.2f, dt);
        const float value = animator->GetFloat(kVertical);
        EXPECT_GT(value, previous);
        EXPECT_LE(value, 1.0f);
        previous = value;
        if (frame == 12)
            atDampTime = value;
    }
    EXPECT_GT(atDampTime, 0.4f);
    EXPECT_LT(atDampTime, 0.8f);
    EXPECT_GT(previous, 0.97f);

    // With no time passed the value must stay exactly as it was, while a damping time of 0 goes
    // straight to the target. Both are edge cases for a formula that divides by either of them.
    animator->SetFloat(kVertical, -1.0f, 0.2f, 0.0f); // no time passed
    EXPECT_EQ(animator->GetFloat(kVertical), previous);
    animator->SetFloat(kVertical, -1.0f, 0.0f, dt); // no damping
    EXPECT_EQ(animator->GetFloat(kVertical), -1.0f);
}

TEST_F(AnimatorTest, AHigherLayerBlendsOverTheBaseByItsWeight)
{
    // At full weight the upper layer turns the head by 90 degrees and at none the base leaves it
    // at 0, so half the weight gives 45.
    for (const auto& [weight, yaw] : std::vector<std::pair<float, float>>{{0.0f, 0.0f}, {0.5f, 45.0f}, {1.0f, 90.0f}}) {
        SCOPED_TRACE(weight);
        animator->SetLayerWeight(animator->GetLayerIndex("Upper"), weight);
        Frames(1);
        EXPECT_NEAR(Yaw(Bone("Hips/Spine/Chest/Head").localRotation()), yaw, 1e-2f);
        EXPECT_FLOAT_EQ(animator->GetLayerWeight(1), weight);
    }
    EXPECT_FLOAT_EQ(animator->GetLayerWeight(0), 1.0f);
}

TEST_F(AnimatorTest, ADisabledAnimatorLeavesTheBonesToOthersAndResumesWhereItWas)
{
    Frames(30);
    // Switched off, the animator neither writes the bones nor moves its time on, so the rotation
    // written next survives and the time stays at 0.5.
    animator->SetEnabled(false);
    Transform& spine = Bone("Hips/Spine");
    spine.SetLocalRotation(Euler({45.0f, 0.0f, 0.0f}));
    Frames(30);
    EXPECT_NEAR(Angle(spine.localRotation(), Euler({45.0f, 0.0f, 0.0f})), 0.0f, 1e-3f);
    EXPECT_NEAR(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.5f, 1e-4f);

    animator->SetEnabled(true);
    Frames(1);
    // This is the 31st frame that counted, so the spine stands at 20 * 31/60, about 10.33 degrees,
    // as if the pause had not happened.
    EXPECT_NEAR(Yaw(spine.localRotation()), 20.0f * (31.0f / 60.0f), 1e-2f);
}

// Records what the bones look like in the late callbacks of each frame.
class LatePoseProbe : public Behaviour {
public:
    Transform* bone = nullptr;
    Quaternion seenLate{1.0f, 0.0f, 0.0f, 0.0f};

protected:
    // This yaw is far from the clip's own, so finding it in LateUpdate would mean that the
    // animation ran before Update or not at all.
    void Update() override { bone->SetLocalRotation(Euler({0.0f, -70.0f, 0.0f})); }
    void LateUpdate() override
    {
        seenLate = bone->localRotation();
        // Written after the reading, so the test can tell whether anything poses the bone again
        // later in the same frame.
        bone->SetLocalRotation(Euler({0.0f, 33.0f, 0.0f}));
    }
};

TEST_F(AnimatorTest, AnimationPosesTheBonesAfterThePerFrameCallbacksAndBeforeTheLateOnes)
{
    LatePoseProbe& probe = animator->gameObject().AddComponent<LatePoseProbe>();
    probe.bone = &Bone("Hips/Spine");
    Frames(31);
    EXPECT_NEAR(Yaw(probe.seenLate), 20.0f * (31.0f / 60.0f), 1e-2f);
    EXPECT_NEAR(Yaw(probe.bone->localRotation()), 33.0f, 1e-2f); // the late write stands until the next frame
}

TEST_F(AnimatorTest, HumanoidBonesAreFoundThroughTheBoneMap)
{
    EXPECT_EQ(animator->GetBoneTransform(HumanBodyBones::Head), &Bone("Hips/Spine/Chest/Head"));
    EXPECT_EQ(animator->GetBoneTransform(HumanBodyBones::Spine), &Bone("Hips/Spine"));
    // The scene's bone map has no left foot, and asking for it gives null.
    EXPECT_EQ(animator->GetBoneTransform(HumanBodyBones::LeftFoot), nullptr);
}

// --- bad data ---------------------------------------------------------------------------------------

TEST_F(AnimatorTest, AnAnimatorWhoseControllerCannotBeReadDoesNothingAndSaysWhy)
{
    GameObject& model = GameObject::Create("Model");
    Animator& broken = model.AddComponent<Animator>();
    broken.controller = "animators/Missing.json";
    // The component exists before its fields are set, so Rebind has to take them up; the errors
    // are in the log at once, before a frame has run.
    broken.Rebind();
    EXPECT_TRUE(Log::Contains(LogType::Error, "Animator on 'Model'"));
    EXPECT_TRUE(Log::Contains(LogType::Error, "animators/Missing.json"));
    EXPECT_EQ(broken.runtimeController(), nullptr);
    broken.SetTrigger(kAttack);
    Frames(3);
    EXPECT_EQ(broken.GetCurrentAnimatorStateInfo(0).shortNameHash, 0);
}

TEST_F(AnimatorTest, ABoneMapOrTrackNamingAMissingBoneIsReportedAndTheRestWorks)
{
    GameObject& model = GameObject::Create("Statue");
    // Spine hangs directly below the root here and not below Hips, yet its track finds it. The
    // track for Hips finds no bone and is reported.
    GameObject::Create("Spine", &model.transform());
    Animator& statue = model.AddComponent<Animator>();
    statue.controller = "animators/Grunt.json";
    statue.humanBones = {{HumanBodyBones::Head, "Neck/Head"}};
    statue.Rebind();
    EXPECT_TRUE(Log::Contains(LogType::Error, "'Statue': bone map names 'Neck/Head' for Head"));
    EXPECT_TRUE(Log::Contains(LogType::Error, "moves bone 'Hips'"));
    Frames(30);
    EXPECT_NEAR(Yaw(model.transform().Find("Spine")->localRotation()), 10.0f, 1e-2f);
}

// Holds four mistakes: Walk names a clip that is not there, one transition leads to an unknown
// state, one tests an undeclared parameter, and one uses If on a float. The two states and the
// first transition remain usable.
const char* kFaultyController = R"({"controller": "Faulty",
  "parameters": [{"name": "Go", "type": "Trigger"}, {"name": "Speed", "type": "Float"}],
  "clips": {"Stand": {"length": 1, "tracks": []}},
  "layers": [{"name": "Base", "defaultState": "Stand", "states": [
      {"name": "Stand", "clip": "Stand"}, {"name": "Walk", "clip": "Walking"}],
    "transitions": [
      {"from": "Stand", "to": "Walk", "conditions": [{"parameter": "Go", "mode": "If"}]},
      {"from": "Stand", "to": "Fly", "conditions": [{"parameter": "Go", "mode": "If"}]},
      {"from": "Walk", "to": "Stand", "conditions": [{"parameter": "Stop", "mode": "If"}]},
      {"from": "Walk", "to": "Stand", "conditions": [{"parameter": "Speed", "mode": "If"}]}]}]})";

TEST_F(AnimatorTest, ControllerPartsNamingWhatIsNotThereAreLeftOutAndTheRestWorks)
{
    const auto faulty = AnimatorController::FromJson(nlohmann::json::parse(kFaultyController), "animators/Faulty.json");
    // States are reported before transitions, and transitions in the order of the data, so an
    // index stands for one particular mistake.
    ASSERT_EQ(faulty->problems.size(), 4u);
    EXPECT_NE(faulty->problems[0].find("clip 'Walking'"), std::string::npos);
    EXPECT_NE(faulty->problems[1].find("'Fly'"), std::string::npos);
    EXPECT_NE(faulty->problems[2].find("'Stop'"), std::string::npos);
    EXPECT_NE(faulty->problems[3].find("does not apply"), std::string::npos);
    // The place is counted from 0, so transitions/1 is the second transition, the one to Fly.
    EXPECT_NE(faulty->problems[1].find("animators/Faulty.json: /layers/0/transitions/1"), std::string::npos);

    GameObject& model = GameObject::Create("Walker");
    Animator& walker = model.AddComponent<Animator>();
    walker.SetController(faulty);
    EXPECT_TRUE(Log::Contains(LogType::Error, "Animator on 'Walker': animators/Faulty.json"));
    // Walk has lost its clip but is still a state, and the first transition can enter it.
    walker.SetTrigger(Animator::StringToHash("Go"));
    Frames(1);
    EXPECT_EQ(walker.GetCurrentAnimatorStateInfo(0).shortNameHash, Animator::StringToHash("Walk"));
}

// A name that leads nowhere only leaves a part out, but a wrong shape stops the load with an
// exception.
TEST_F(AnimatorTest, AControllerOfTheWrongShapeIsALoadErrorNamingTheFileAndPlace)
{
    // In turn: an object where an array belongs, an unknown parameter type, a key time of 0.5
    // after one of 1, and a misspelt field. Key times must therefore ascend, and unknown fields
    // are refused, not skipped.
    struct Broken {
        const char* json;
        const char* where;
    };
    for (const Broken& broken : {Broken{R"({"controller": "X", "layers": {}})", "/layers"},
                                 Broken{R"({"controller": "X", "parameters": [{"name": "P", "type": "Vector"}]})", "/parameters/0/type"},
                                 Broken{R"({"controller": "X", "clips": {"C": {"tracks": [{"bone": "B", "position": [{"time": 1, "value": [0,0,0]}, {"time": 0.5, "value": [0,0,0]}]}]}}})", "/clips/C/tracks/0/position/1/time"},
                                 Broken{R"({"controller": "X", "layers": [{"name": "L", "states": [{"name": "S", "speeed": 1}]}]})", "/layers/0/states/0/speeed"}}) {
        SCOPED_TRACE(broken.json);
        try {
            (void)AnimatorController::FromJson(nlohmann::json::parse(broken.json), "animators/X.json");
            // Records the failure without leaving the loop, so the remaining cases are still
            // tried.
            ADD_FAILURE() << "loaded";
        } catch (const LoadError& e) {
            EXPECT_NE(std::string(e.what()).find(std::string("animators/X.json: ") + broken.where), std::string::npos) << e.what();
        }
    }
}

TEST_F(AnimatorTest, ValidationRefusesAControllerWithProblemsAndAcceptsTheSampleOnes)
{
    std::ostringstream report;
    // The report is matched as text, including the padding between verdict and path, so a change
    // of its layout fails these checks.
    Content::ValidateAll(report, false);
    EXPECT_NE(report.str().find("ok      animators/Grunt.json"), std::string::npos) << report.str();
    EXPECT_NE(report.str().find("ok      animators/clips/GruntRun.json"), std::string::npos) << report.str();
    EXPECT_EQ(report.str().find("BROKEN  animators/"), std::string::npos) << report.str();

    const std::filesystem::path root = std::filesystem::path(::testing::TempDir()) / "controller-content";
    std::filesystem::create_directories(root / "animators");
    // The stream is a temporary that closes at the end of this statement, so the file is complete
    // before validation reads it.
    std::ofstream(root / "animators" / "Faulty.json") << kFaultyController;
    Content::SetRoot(root);
    std::ostringstream faultyReport;
    // The same controller loads and plays in an earlier test, so validation is stricter than
    // loading.
    EXPECT_EQ(Content::ValidateAll(faultyReport, false), 1);
    EXPECT_NE(faultyReport.str().find("BROKEN  animators/Faulty.json"), std::string::npos) << faultyReport.str();
    // The content root outlives the test, so it goes back to the sample content for those that
    // follow. The checks above are not fatal, so a failed one still gets here.
    Content::SetRoot(SPELLHANDS_CONTENT_DIR);
}

// --- reduced rates ------------------------------------------------------------------------------

// The main camera at the origin looking along +Z, and grunts placed before or behind it.
class AnimatorRateTest : public EngineFixture {
protected:
    void SetUp() override
    {
        EngineFixture::SetUp();
        GameObject& eye = GameObject::Create("Eye");
        eye.SetTag(Camera::kMainCameraTag);
        camera = &eye.AddComponent<Camera>();
    }

    // Builds the skeleton without offsets, since the rate tests need only its names and nesting.
    // Rebind comes last, once the bones, the controller and the culling mode are in place.
    static Animator& MakeGrunt(Vector3 position, AnimatorCullingMode mode)
    {
        GameObject& root = GameObject::Create("Grunt");
        root.transform().SetPosition(position);
        Transform& hips = GameObject::Create("Hips", &root.transform()).transform();
        Transform& spine = GameObject::Create("Spine", &hips).transform();
        Transform& chest = GameObject::Create("Chest", &spine).transform();
        GameObject::Create("Head", &chest);
        GameObject::Create("RightUpperArm", &chest);
        Animator& animator = root.AddComponent<Animator>();
        animator.controller = "animators/Grunt.json";
        animator.cullingMode = mode;
        animator.Rebind();
        return animator;
    }

    static Transform& Bone(const Animator& animator, const char* path) { return *animator.transform().Find(path); }

    Camera* camera = nullptr;
};

TEST_F(AnimatorRateTest, AnAnimatorPosesAsOftenAsItsPlaceBeforeTheMainCameraAllows)
{
    // The interval is the number of frames from one pose to the next. The two places at the side
    // lie on either side of the view's edge: (10, 0, 3) is about 73 degrees off the camera's axis,
    // (10, 0, 8) about 51.
    struct Case {
        const char* place;
        Vector3 position;
        AnimatorCullingMode mode;
        bool withCamera;
        int interval;
    };
    constexpr auto kReduce = AnimatorCullingMode::ReduceWhenUnseen;
    for (const Case& row : {
             Case{"in front and near", {0.0f, 0.0f, 10.0f}, kReduce, true, 1},
             Case{"in front beyond the far distance", {0.0f, 0.0f, 40.0f}, kReduce, true, 2},
             Case{"behind", {0.0f, 0.0f, -10.0f}, kReduce, true, 4},
             Case{"beside, outside the widest screen", {10.0f, 0.0f, 3.0f}, kReduce, true, 4},
             Case{"at the side of a wide screen", {10.0f, 0.0f, 8.0f}, kReduce, true, 1},
             Case{"behind but close enough to touch", {0.0f, 0.0f, -1.0f}, kReduce, true, 1},
             Case{"behind, always animating", {0.0f, 0.0f, -10.0f}, AnimatorCullingMode::AlwaysAnimate, true, 1},
             Case{"behind, with no camera to judge", {0.0f, 0.0f, -10.0f}, kReduce, false, 1},
         }) {
        SCOPED_TRACE(row.place);
        // Set again for each row, so a row does not inherit the camera's state from the one
        // before.
        camera->SetEnabled(row.withCamera);
        Animator& grunt = MakeGrunt(row.position, row.mode);
        // Idle keeps the spine turning, so a new pose always changes this bone's version in the
        // frames counted here.
        const Transform& spine = Bone(grunt, "Hips/Spine");
        Frames(1); // the first evaluation always poses
        std::uint32_t version = spine.version();
        int poses = 0;
        for (int frame = 0; frame < 16; ++frame) {
            Frames(1);
            poses += spine.version() != version;
            version = spine.version();
        }
        // 16 is a multiple of 1, 2 and 4, so the count is 16, 8 or 4 wherever in its cycle the
        // animator starts.
        EXPECT_EQ(poses, 16 / row.interval);
        DestroyImmediate(&grunt.gameObject());
    }
}

TEST_F(AnimatorRateTest, AReducedRateAnimatorGoesThroughTheSameStatesAtTheSameGameTimes)
{
    Animator& seen = MakeGrunt({0.0f, 0.0f, 10.0f}, AnimatorCullingMode::AlwaysAnimate);
    Animator& unseen = MakeGrunt({0.0f, 0.0f, -10.0f}, AnimatorCullingMode::ReduceWhenUnseen);
    const Transform& unseenHips = Bone(unseen, "Hips");
    const Transform& unseenSpine = Bone(unseen, "Hips/Spine");
    int posesCompared = 0;
    for (int frame = 0; frame < 200; ++frame) {
        SCOPED_TRACE(frame);
        // Both get the same input before the same frame, so any difference comes from the rate
        // alone.
        for (Animator* grunt : {&seen, &unseen}) {
            if (frame == 10)
                grunt->SetFloat(kMotion, 1.0f);
            if (frame == 33)
                grunt->SetTrigger(kAttack);
            if (frame == 90)
                grunt->SetFloat(kMotion, 0.0f);
            if (frame == 121)
                grunt->SetBool(kDead, true);
        }
        // If a version differs after the frame, the unseen grunt posed in it; otherwise its bones
        // are out of date and not compared.
        const std::uint32_t hipsBefore = unseenHips.version();
        const std::uint32_t spineBefore = unseenSpine.version();
        Frames(1);
        const AnimatorStateInfo expected = seen.GetCurrentAnimatorStateInfo(0);
        const AnimatorStateInfo actual = unseen.GetCurrentAnimatorStateInfo(0);
        // Fatal, since one divergence would fail many later frames too. The times are compared
        // exactly, not within a tolerance, so the unseen animator may not gather rounding
        // differences by taking longer steps.
        ASSERT_EQ(actual.shortNameHash, expected.shortNameHash);
        ASSERT_EQ(actual.normalizedTime, expected.normalizedTime);
        ASSERT_EQ(unseen.IsInTransition(0), seen.IsInTransition(0));
        ASSERT_EQ(unseen.GetNextAnimatorStateInfo(0).shortNameHash, seen.GetNextAnimatorStateInfo(0).shortNameHash);
        // Where it poses, it shows what the full-rate one shows of the bones its state moves.
        if (seen.IsInTransition(0))
            continue;
        // Idle is compared by the spine, which it turns; Run and Dead, below, by the hips.
        if (expected.shortNameHash == kIdle && unseenSpine.version() != spineBefore) {
            EXPECT_EQ(unseenSpine.localRotation(), Bone(seen, "Hips/Spine").localRotation());
            ++posesCompared;
        }
        if ((expected.shortNameHash == kRun || expected.shortNameHash == kDeadState) && unseenHips.version() != hipsBefore) {
            EXPECT_EQ(unseenHips.localPosition(), Bone(seen, "Hips").localPosition());
            ++posesCompared;
        }
    }
    EXPECT_GT(posesCompared, 10); // the comparison above is not vacuous
    // The bool was set at frame 121, so the one-second fall is long over. Both hold its last key,
    // and it does not matter how many frames ago the unseen one posed.
    EXPECT_EQ(unseenHips.localPosition(), Bone(seen, "Hips").localPosition()); // both lie dead alike
}

TEST_F(AnimatorTest, APoseThatDidNotChangeIsNotWrittenButOneMovedByOthersIsPutBack)
{
    Transform& head = Bone("Hips/Spine/Chest/Head"); // Idle holds it still
    Frames(2);
    // Taken once the first poses are written, so a later change of version would be a needless
    // write.
    const std::uint32_t still = head.version();
    Frames(10);
    EXPECT_EQ(head.version(), still);

    head.SetLocalRotation(Euler({0.0f, 45.0f, 0.0f}));
    Frames(1);
    // Idle asks for the same rotation as before, yet the foreign write is noticed and undone
    // within one frame.
    EXPECT_NEAR(Yaw(head.localRotation()), 0.0f, 1e-4f);

    animator->SetBool(kDead, true);
    Frames(70); // the one-second fall has ended and holds its last key
    Transform& hips = Bone("Hips");
    // Holding a last key counts as an unchanged pose too, so the hips must not be written again.
    const std::uint32_t lying = hips.version();
    Frames(10);
    EXPECT_EQ(hips.version(), lying);
    EXPECT_NEAR(hips.localPosition().y, 0.2f, 1e-5f);
}

} // namespace
} // namespace engine::testing
