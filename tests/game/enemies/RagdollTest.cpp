/*
 * Drives the shipped humanoid and snowman ragdolls through real physics: going limp, lying,
 * getting up, being knocked down again and sinking away after death. Make spawns an enemy and
 * hooks the counters to its events, and Fall throws it over and waits until it rests.
 * SetRagdollEnabled(false) then starts the stand-up, which blends from the lying pose into the
 * animation and reports once the controller has left the stand-up state. DelayedDestroy is the
 * separate path of a dead body, timed from its call.
 */
#include <algorithm>

#include <gtest/gtest.h>

#include "PropsFixture.h"
#include "engine/animation/Animator.h"
#include "engine/math/Math.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CharacterJoint.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "game/enemies/Ragdoll.h"
#include "game/enemies/SnowmanRagdoll.h"
#include "game/frame/AnimatorHashes.h"

namespace game::testing {
namespace {

constexpr const char* kHumanoid = "prefabs/enemies/Humanoid.json";
constexpr const char* kSnowman = "prefabs/enemies/Snowman.json";

// Real bodies of the shipped models falling on the ground-layer floor of the frame scene.
class RagdollFixture : public PropsFixture {
protected:
    // The counters belong to the fixture and not to one ragdoll, so a test that makes several
    // enemies adds up the events of them all.
    Ragdoll& Make(const char* prefab, glm::vec3 at = {0, 0, 0}, float yawDegrees = 0)
    {
        engine::GameObject& enemy = Spawn(prefab, at);
        enemy.transform().SetRotation(engine::Euler({0, yawDegrees, 0}));
        Frames(2);
        Ragdoll& ragdoll = *enemy.GetComponentInChildren<Ragdoll>();
        ragdoll.OnRagdoll.Add([this] { ++limps; });
        ragdoll.OnStandUp.Add([this] { ++standUps; });
        return ragdoll;
    }
    // Goes limp with the upper body thrown along `push` and lets the body come to rest.
    static void Fall(Ragdoll& ragdoll, glm::vec3 push)
    {
        // The ragdoll goes on before the push, because the bodies are free to move only while it
        // is on.
        ragdoll.SetRagdollEnabled(true);
        // Only the upper body is pushed, so the legs lag behind and the enemy tips over along the
        // push. A bone the skeleton lacks is passed over.
        for (engine::HumanBodyBones bone : {engine::HumanBodyBones::Chest, engine::HumanBodyBones::Head})
            if (engine::Transform* upper = ragdoll.animator->GetBoneTransform(bone))
                upper->GetComponent<engine::Rigidbody>()->SetVelocity(push);
        Seconds(2.5f);
    }
    // Goes through animatorParent because a limp model has no parent of its own to ask.
    static engine::Transform& Root(Ragdoll& ragdoll) { return ragdoll.animatorParent->transform(); }
    static engine::Transform& Bone(Ragdoll& ragdoll, engine::HumanBodyBones bone) { return *ragdoll.animator->GetBoneTransform(bone); }

    int limps = 0;
    int standUps = 0;
};

TEST_F(RagdollFixture, GoingLimpLeavesTheRootBehindAndTheBodyFallsOntoTheFloor)
{
    Ragdoll& ragdoll = Make(kHumanoid);
    engine::Transform& root = Root(ragdoll);
    ragdoll.SetRagdollEnabled(true);
    EXPECT_EQ(ragdoll.transform().parent(), nullptr);
    EXPECT_FALSE(ragdoll.AnimatorParentCollider()->enabled());
    EXPECT_FALSE(ragdoll.animator->enabled());
    EXPECT_TRUE(ragdoll.IsRagdollActive());
    // One index serves both lists, since each body is paired with the collider at the same place.
    for (std::size_t j = 0; j < ragdoll.ragdollBodies.size(); ++j) {
        EXPECT_FALSE(ragdoll.ragdollBodies[j]->isKinematic());
        EXPECT_TRUE(ragdoll.ragdollColliders[j]->enabled());
    }
    // A second call on a body that is already limp raises OnRagdoll again, which is why the count
    // is 2.
    ragdoll.SetRagdollEnabled(true);
    EXPECT_EQ(limps, 2);

    Seconds(2.5f);
    // The hips stand about 1 unit high in the idle pose, so less than 0.4 means the body is down.
    EXPECT_LT(ragdoll.hips->position().y, 0.4f) << "lying";
    for (const engine::Ref<engine::Rigidbody>& body : ragdoll.ragdollBodies)
        EXPECT_GT(body->transform().position().y, 0.0f) << body->gameObject().name() << " stays above the floor";
    EXPECT_EQ(root.position(), glm::vec3(0, 0, 0));
    for (const engine::Ref<engine::CharacterJoint>& joint : ragdoll.ragdollJoints)
        EXPECT_TRUE(joint->isConnected());
}

struct FallCase {
    const char* name;
    float pushAlongFacing; // the upper body is thrown along the way the enemy faces, or against it
    // The hash of an animator state, compared both with the ragdoll's choice and with the state
    // the animator is in.
    int expectedState;
};

TEST_F(RagdollFixture, TheStandUpFromTheBackOrTheFaceIsChosenFromTheLyingBodyWhichTheRootJoins)
{
    const FallCase cases[] = {
        {"thrown backwards lies on its back", -3.0f, AnimatorHashes::StandUpFromBack},
        {"thrown forwards lies on its face", 3.0f, AnimatorHashes::StandUpFromFace},
    };
    for (const FallCase& c : cases) {
        SCOPED_TRACE(c.name);
        Ragdoll& ragdoll = Make(kHumanoid, {5, 0, 2}, 90); // faces +X
        // The enemy faces +X, so the signed push can go straight into x: -3 throws it backwards
        // and 3 forwards.
        Fall(ragdoll, glm::vec3(c.pushAlongFacing, 0, 0));
        const glm::vec3 hipsLying = ragdoll.hips->position();
        const glm::vec3 head = Bone(ragdoll, engine::HumanBodyBones::Head).position();
        // On its back the body gets up facing from head to hips, on its face the opposite way.
        // Thrown backwards, the head lies at a smaller x than the hips, so hips minus head points
        // to +X. Thrown forwards the difference points to -X and the factor -1 turns it round, so
        // both cases end up facing +X.
        const glm::vec3 expectedFacing = glm::normalize(glm::vec3(hipsLying.x - head.x, 0, hipsLying.z - head.z)) *
                                         (c.expectedState == AnimatorHashes::StandUpFromBack ? 1.0f : -1.0f);

        ragdoll.SetRagdollEnabled(false);
        EXPECT_EQ(ragdoll.CurrentStandUpAnimationHash(), c.expectedState);
        EXPECT_EQ(ragdoll.animator->GetCurrentAnimatorStateInfo(0).shortNameHash, c.expectedState);
        engine::Transform& root = Root(ragdoll);
        EXPECT_EQ(ragdoll.transform().parent(), &root);
        // The root has come to the model, not the model to the root: the root leaves its old place
        // at (5, 0, 2) for the spot under the hips.
        EXPECT_EQ(ragdoll.transform().localPosition(), glm::vec3(0.0f));
        EXPECT_NEAR(root.position().x, hipsLying.x, 1e-3f);
        EXPECT_NEAR(root.position().z, hipsLying.z, 1e-3f);
        EXPECT_NEAR(root.position().y, 0.0f, 0.02f) << "on the floor under the hips";
        EXPECT_GT(glm::dot(root.forward(), expectedFacing), 0.999f);
        // A looser bound than the one above, since the fall may twist the body; 0.7 allows about
        // 45 degrees.
        EXPECT_GT(root.forward().x, 0.7f) << "it gets up facing the way it faced";
        EXPECT_NEAR(glm::length(ragdoll.hips->position() - hipsLying), 0.0f, 1e-3f) << "the correction keeps the pose in place";
        // The next case uses the same spot, so this body has to be gone before it starts.
        engine::DestroyImmediate(&root.gameObject()); // the ragdoll hangs under its root and goes with it
    }
}

// A lying pose set by hand, without physics. Only the sides of the legs differ between the cases,
// so they alone decide the result.
struct PoseCase {
    const char* name;
    glm::vec3 leftLeg;
    glm::vec3 rightLeg;
    bool onBack;
    glm::vec3 direction;
};

TEST_F(RagdollFixture, MirroringTheLegsSwitchesTheSideItLiesOnAndReversesTheWayItGetsUp)
{
    // Lying along Z with the head at -Z, the hips at the origin.
    const PoseCase cases[] = {
        {"left leg at -X: on its back", {-0.11f, 0.1f, 0.3f}, {0.11f, 0.1f, 0.3f}, true, {0, 0, 1}},
        {"mirrored: on its face", {0.11f, 0.1f, 0.3f}, {-0.11f, 0.1f, 0.3f}, false, {0, 0, -1}},
    };
    Ragdoll& ragdoll = Make(kHumanoid);
    ragdoll.animator->SetEnabled(false);
    for (const PoseCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The hips go first because the head and legs hang below them in the skeleton; moving them
        // later would shift bones already placed.
        ragdoll.hips->SetPosition({0, 0.1f, 0});
        Bone(ragdoll, engine::HumanBodyBones::Head).SetPosition({0, 0.1f, -0.7f});
        Bone(ragdoll, engine::HumanBodyBones::LeftUpperLeg).SetPosition(c.leftLeg);
        Bone(ragdoll, engine::HumanBodyBones::RightUpperLeg).SetPosition(c.rightLeg);
        EXPECT_EQ(ragdoll.CheckIfOnBack(), c.onBack);
        // Hips minus head is (0, 0, 0.7), which gives (0, 0, 1) on the back and the reverse on the
        // face.
        EXPECT_NEAR(glm::length(ragdoll.GetRagdollDirection() - c.direction), 0.0f, 1e-5f);
    }
    // The head is now straight above the hips, so the horizontal difference is zero and has no
    // direction to normalise.
    Bone(ragdoll, engine::HumanBodyBones::Head).SetPosition({0, 0.9f, 0});
    EXPECT_EQ(ragdoll.GetRagdollDirection(), glm::vec3(0.0f)) << "the head above the hips gives no direction";
}

TEST_F(RagdollFixture, WithoutAGroundLayerFloorBelowTheHipsTheModelKeepsItsHeight)
{
    // A plain platform one unit high: not ground, so the floor probe finds nothing.
    engine::GameObject& platform = engine::GameObject::Create("Platform");
    // The box is 1 high and centred at 0.5, so its top is at height 1, where the enemy is spawned.
    platform.transform().SetPosition({0, 0.5f, 10});
    platform.AddComponent<engine::BoxCollider>().size = {6, 1, 6};
    Ragdoll& ragdoll = Make(kHumanoid, {0, 1, 10});
    Fall(ragdoll, {0, 0, -3});
    ragdoll.SetRagdollEnabled(false);
    // The scene's ground floor runs on below the platform at height 0, so a root moved down to it
    // would show here.
    EXPECT_NEAR(Root(ragdoll).position().y, 1.0f, 0.02f) << "not moved to height 0";
}

TEST_F(RagdollFixture, ABodyThatFellOffAGroundLedgeGetsUpOnTheFloorItLandedOn)
{
    engine::GameObject& ledge = engine::GameObject::Create("Ledge");
    ledge.SetLayer(GameConstants::LayerGround);
    ledge.transform().SetPosition({-2, 0.5f, -10});
    ledge.AddComponent<engine::BoxCollider>().size = {4, 1, 4};
    // The ledge spans x from -4 to 0 with its top at height 1. The enemy starts 0.2 from the edge,
    // and a speed of 3 along +X carries it over.
    Ragdoll& ragdoll = Make(kHumanoid, {-0.2f, 1, -10});
    ragdoll.SetRagdollEnabled(true);
    ragdoll.SetVelocities({3, 0, 0});
    Seconds(2.5f);
    ASSERT_GT(ragdoll.hips->position().x, 0.0f) << "it fell off the edge";
    ragdoll.SetRagdollEnabled(false);
    // The root was left on the ledge at height 1, so 0 shows that the height comes from the floor
    // under the hips.
    EXPECT_NEAR(Root(ragdoll).position().y, 0.0f, 0.02f);
}

TEST_F(RagdollFixture, TheBlendRunsAFifthOfASecondFromTheLyingPoseIntoTheAnimation)
{
    Ragdoll& ragdoll = Make(kHumanoid);
    Fall(ragdoll, {0, 0, -3});
    // The stand-up clip holds the left forearm straight; bend it before getting up.
    engine::Transform& forearm = Bone(ragdoll, engine::HumanBodyBones::LeftLowerArm);
    const glm::quat bent = engine::Euler({40, 0, 0});
    forearm.SetLocalRotation(bent);

    ragdoll.SetRagdollEnabled(false);
    EXPECT_TRUE(ragdoll.IsBlendingToAnimation());
    // Getting up still counts as ragdoll, although the animator and the root's collider are
    // already back on.
    EXPECT_TRUE(ragdoll.IsRagdollActive());
    EXPECT_TRUE(ragdoll.animator->enabled());
    EXPECT_TRUE(ragdoll.AnimatorParentCollider()->enabled());
    for (std::size_t j = 0; j < ragdoll.ragdollBodies.size(); ++j) {
        EXPECT_TRUE(ragdoll.ragdollBodies[j]->isKinematic());
        EXPECT_FALSE(ragdoll.ragdollColliders[j]->enabled());
    }
    // The blend falls in a straight line over 0.2 s, which is 12 frames. The clip holds the
    // forearm straight, so the angle left is the lying pose's share: 40 x (1 - 15/60) = 30 degrees
    // at frame 3, 20 at frame 6 and none at frame 12.
    for (int frame = 1; frame <= 12; ++frame) {
        SCOPED_TRACE(frame);
        Frames(1);
        const float expected = 40.0f * std::max(0.0f, 1.0f - 5.0f * static_cast<float>(frame) / 60.0f);
        EXPECT_NEAR(engine::Angle(forearm.localRotation(), glm::quat(1, 0, 0, 0)), expected, 0.5f);
        EXPECT_EQ(ragdoll.IsBlendingToAnimation(), frame < 12);
    }
}

TEST_F(RagdollFixture, ItStandsOnceTheControllerHasLeftTheStandUpStateAndSaysSoOnce)
{
    Ragdoll& ragdoll = Make(kHumanoid);
    Fall(ragdoll, {0, 0, -3});
    ragdoll.SetRagdollEnabled(false);
    Seconds(1.1f); // the stand-up lasts 1.2 s and fades out over 0.2 s
    EXPECT_TRUE(ragdoll.IsRagdollActive());
    EXPECT_EQ(standUps, 0);
    // This makes 1.6 s in all, by which time both the clip and its fade are over.
    Seconds(0.5f);
    EXPECT_FALSE(ragdoll.IsRagdollActive());
    EXPECT_EQ(standUps, 1);
    EXPECT_TRUE(ragdoll.animator->GetCurrentAnimatorStateInfo(0).IsName("Idle"));
    // The extra second would bring out a second report, if the ragdoll sent one.
    Seconds(1.0f);
    EXPECT_EQ(standUps, 1);
    EXPECT_NEAR(ragdoll.hips->position().y, 1.0f, 0.05f) << "back in its idle pose";
}

TEST_F(RagdollFixture, KnockedDownWhileGettingUpItLiesAgainAndTheInterruptedStandUpNeverReports)
{
    Ragdoll& ragdoll = Make(kHumanoid);
    Fall(ragdoll, {0, 0, -3});
    ragdoll.SetRagdollEnabled(false);
    // At 0.5 s the blend of 0.2 s is over, but the stand-up of 1.2 s is still running and can be
    // interrupted.
    Seconds(0.5f);
    ragdoll.SetRagdollEnabled(true);
    EXPECT_FALSE(ragdoll.IsBlendingToAnimation());
    // Three seconds are longer than a whole stand-up, so a report left over from the interrupted
    // one would have come by now.
    Seconds(3.0f);
    EXPECT_EQ(standUps, 0);
    EXPECT_TRUE(ragdoll.IsRagdollActive());
    ragdoll.SetRagdollEnabled(false);
    Seconds(2.0f);
    EXPECT_EQ(standUps, 1);
}

TEST_F(RagdollFixture, TheWholeBodyCanBeSpedStoppedAndSetAfloat)
{
    Ragdoll& ragdoll = Make(kHumanoid);
    ragdoll.SetRagdollEnabled(true);
    ragdoll.SetVelocities({0, 5, 0});
    // Exact equality holds because no frame runs between setting the velocities and reading them.
    for (const engine::Ref<engine::Rigidbody>& body : ragdoll.ragdollBodies)
        EXPECT_EQ(body->velocity(), glm::vec3(0, 5, 0));
    ragdoll.ResetVelocities();
    for (const engine::Ref<engine::Rigidbody>& body : ragdoll.ragdollBodies)
        EXPECT_EQ(body->velocity(), glm::vec3(0.0f));
    // The velocities were set to zero just before, so with gravity and colliders off nothing is
    // left to move the body.
    ragdoll.FullDisableRagdoll();
    const float hipsHeight = ragdoll.hips->position().y;
    Seconds(1.0f);
    EXPECT_NEAR(ragdoll.hips->position().y, hipsHeight, 0.05f) << "no gravity, nothing to touch";
    for (const engine::Ref<engine::Collider>& collider : ragdoll.ragdollColliders)
        EXPECT_FALSE(collider->enabled());
}

TEST_F(RagdollFixture, TheJointAnchorsKeepTheirAuthoredValues)
{
    Ragdoll& ragdoll = Make(kHumanoid);
    engine::CharacterJoint& joint = *ragdoll.ragdollJoints.front().Get();
    const glm::vec3 connected = joint.connectedAnchor;
    // Both anchors are disturbed on purpose; one frame later they must be back, connectedAnchor at
    // the value noted above and anchor at zero.
    joint.connectedAnchor += glm::vec3(0.3f);
    joint.anchor = {1, 1, 1};
    Frames(1);
    EXPECT_EQ(joint.connectedAnchor, connected);
    EXPECT_EQ(joint.anchor, glm::vec3(0.0f));
}

TEST_F(RagdollFixture, ListsOfBodiesAndCollidersThatDoNotPairUpAreLoggedAndTheRestStillWorks)
{
    const engine::GameObject* original = engine::Content::Prefab(kHumanoid);
    ASSERT_NE(original, nullptr);
    // The prefab is shared, so the collider is removed from a detached copy and the original stays
    // whole.
    std::unique_ptr<engine::GameObject> broken = engine::CloneDetached(*original);
    Ragdoll& unpaired = *broken->GetComponentInChildren<Ragdoll>(true);
    unpaired.ragdollColliders.pop_back();
    engine::GameObject& enemy = engine::Instantiate(*broken, {0, 0, 0}, glm::quat(1, 0, 0, 0));
    Ragdoll& ragdoll = *enemy.GetComponentInChildren<Ragdoll>();
    // No frame has run since Instantiate, so the mismatch is logged while the enemy is being
    // created.
    EXPECT_TRUE(engine::Log::Contains(engine::LogType::Error, "Ragdoll on 'Model' has 12 bodies but 11 colliders; only the first 11 go together"));
    // The body goes through limp, stand-up and removal without further checks: getting through
    // them is the test. Eight seconds cover the seven that a humanoid's removal takes.
    ragdoll.SetRagdollEnabled(true);
    Seconds(1.0f);
    ragdoll.SetRagdollEnabled(false);
    ragdoll.DelayedDestroy();
    Seconds(8.0f);
}

struct RemovalCase {
    const char* name;
    const char* prefab;
    bool modelInPlay;
    // Both times count from DelayedDestroy. The gap between them is the sinking, 2 s for the
    // humanoid as well as the snowman.
    float collidersOffAfter; // seconds
    float goneAfter;
};

TEST_F(RagdollFixture, ADeadBodyLiesSinksAndGoesOnTime)
{
    const RemovalCase cases[] = {
        {"a humanoid", kHumanoid, true, 5.0f, 7.0f},
        {"a snowman sinks at once", kSnowman, true, 0.0f, 2.0f},
        {"a model out of play goes at once", kHumanoid, false, 0.0f, 0.0f},
    };
    for (const RemovalCase& c : cases) {
        SCOPED_TRACE(c.name);
        Ragdoll& ragdoll = Make(c.prefab);
        ragdoll.SetRagdollEnabled(true);
        if (!c.modelInPlay)
            ragdoll.gameObject().SetActive(false);
        // The raw reference must not be used once the model is destroyed, while these Refs can
        // still be asked.
        const engine::Ref<engine::GameObject> model(&ragdoll.gameObject());
        const engine::Ref<engine::Collider> collider = ragdoll.ragdollColliders.front();
        ragdoll.DelayedDestroy();
        if (c.goneAfter > 0.0f) {
            // The humanoid is checked at 4.9 s with colliders on, at 5.1 s with them off, at 6.9 s
            // still there and at 7.1 s gone. The snowman has no time before the sinking to check,
            // so two frames are enough to see its colliders off.
            if (c.collidersOffAfter > 0.0f) {
                Seconds(c.collidersOffAfter - 0.1f);
                EXPECT_TRUE(collider->enabled());
                Seconds(0.2f);
            } else {
                Frames(2);
            }
            EXPECT_FALSE(collider->enabled());
            Seconds(c.goneAfter - c.collidersOffAfter - 0.2f);
            EXPECT_TRUE(model.Get() != nullptr);
            Seconds(0.2f);
        } else {
            Frames(1);
        }
        EXPECT_EQ(model.Get(), nullptr);
    }
}

TEST_F(RagdollFixture, ADeadBodyAtRestSleepsAndSleepsAgainOnceWokenAndSettled)
{
    Ragdoll& ragdoll = Make(kHumanoid);
    auto allAsleep = [&ragdoll] {
        return std::ranges::all_of(ragdoll.ragdollBodies, [](const engine::Ref<engine::Rigidbody>& body) { return body->IsSleeping(); });
    };
    // Removal is asked for before the body goes limp, the reverse of the order in the removal test
    // above.
    ragdoll.DelayedDestroy();
    ragdoll.SetRagdollEnabled(true);
    // This wait and the 2 s further down add up to about 4.5 s, so the checks come before the
    // sinking at 5 s.
    Seconds(2.5f);
    EXPECT_TRUE(allAsleep());
    EXPECT_LT(ragdoll.hips->position().y, 0.4f) << "lying";

    // Even by itself, a body thrown up at 4 units a second is back after 2 x 4 / 9.81, about 0.8
    // s, which leaves more than a second to settle.
    Bone(ragdoll, engine::HumanBodyBones::Chest).GetComponent<engine::Rigidbody>()->SetVelocity({0, 4, 0});
    Frames(2);
    EXPECT_FALSE(allAsleep()) << "one woken body wakes the body";
    Seconds(2.0f);
    EXPECT_TRUE(allAsleep());
    EXPECT_LT(ragdoll.hips->position().y, 0.4f);
}

TEST_F(RagdollFixture, ADeadBodySinksAsIfFallingFromRestKeepingItsPose)
{
    Ragdoll& ragdoll = Make(kHumanoid);
    ragdoll.DelayedDestroy();
    ragdoll.SetRagdollEnabled(true);
    // Just short of the 5 s at which the sinking starts, so the positions below are those of the
    // body at rest.
    Seconds(4.9f);
    engine::Transform& head = Bone(ragdoll, engine::HumanBodyBones::Head);
    const glm::vec3 hipsAtRest = ragdoll.hips->position();
    const glm::vec3 headFromHips = head.position() - hipsAtRest;
    Seconds(0.2f); // 0.1 s into the sink
    ASSERT_FALSE(ragdoll.ragdollColliders.front()->enabled()) << "sinking";
    // Kinematic bodies are not moved by gravity or by their joints, so the pose can stay as it was
    // while the body sinks.
    for (const engine::Ref<engine::Rigidbody>& body : ragdoll.ragdollBodies)
        EXPECT_TRUE(body->isKinematic()) << body->gameObject().name();
    Seconds(1.0f);
    const glm::vec3 drop = hipsAtRest - ragdoll.hips->position();
    // The formula gives about 5.94 units. The speed by then is about 10.8 units a second, or 0.18
    // a frame, so the tolerance covers about two frames.
    EXPECT_NEAR(drop.y, 0.5f * 9.81f * 1.1f * 1.1f, 0.4f) << "1.1 s of free fall from rest";
    EXPECT_NEAR(drop.x, 0.0f, 1e-3f);
    EXPECT_NEAR(drop.z, 0.0f, 1e-3f);
    EXPECT_NEAR(glm::length(head.position() - ragdoll.hips->position() - headFromHips), 0.0f, 1e-3f);
}

TEST_F(RagdollFixture, ASnowmanLiesAndGetsUpByItsShouldersAndHead)
{
    Ragdoll& ragdoll = Make(kSnowman);
    // The static_cast further down relies on this check.
    ASSERT_NE(dynamic_cast<SnowmanRagdoll*>(&ragdoll), nullptr);
    // With no delay the snowman starts to sink at once, as the removal case with 0 s expects.
    EXPECT_EQ(ragdoll._delayDisableCollisionOnDestroy, 0);
    ragdoll.SetRagdollEnabled(true);
    ragdoll.ragdollBodies[2]->SetVelocity({0, 0, -3}); // the head
    Seconds(2.5f);
    auto& snowman = static_cast<SnowmanRagdoll&>(ragdoll);
    const glm::vec3 hips = ragdoll.hips->position();
    const glm::vec3 head = snowman._head->position();
    EXPECT_LT(head.y, 0.6f) << "lying";
    // Read before the stand-up changes the pose. The snowman may come to rest on either side; the
    // test only asks that the animation and the facing agree with it.
    const bool onBack = ragdoll.CheckIfOnBack();
    ragdoll.SetRagdollEnabled(false);
    EXPECT_EQ(ragdoll.CurrentStandUpAnimationHash(), onBack ? AnimatorHashes::StandUpFromBack : AnimatorHashes::StandUpFromFace);
    const glm::vec3 away = glm::normalize(glm::vec3(hips.x - head.x, 0, hips.z - head.z));
    // The same rule as for the humanoid: away from the head when on its back, towards it when on
    // its face.
    EXPECT_GT(glm::dot(Root(ragdoll).forward(), onBack ? away : -away), 0.999f);
    Seconds(1.5f);
    EXPECT_EQ(standUps, 1);
}

} // namespace
} // namespace game::testing
