/*
 * Checks that character joints hold chains of bodies together, let go when they must and refuse
 * bad data. BuildChain hangs three links from a kinematic hook and fills the fixture's pointers
 * from top to bottom. The tests then move the hook, rewrite anchors, copy the chain or destroy a
 * link, let time pass, and measure the result by positions and by Gap. At rest the link centres
 * are at y 9.5, 8.5 and 7.5, which most expected heights are derived from.
 */
#include <gtest/gtest.h>

#include "PhysicsFixture.h"
#include "engine/core/Log.h"
#include "engine/physics/CharacterJoint.h"
#include "engine/scene/Objects.h"

namespace engine::testing {
namespace {

class CharacterJointTest : public PhysicsFixture {
protected:
    // A kinematic hook at (0, 10, 0) with three links of length 1 hanging below it, each joined
    // at its top to the bottom of the one above. Nested links are children of what they hang from.
    void BuildChain(bool nested)
    {
        GameObject& hook = Hidden("Hook", {0, 10, 0});
        hook.AddComponent<SphereCollider>().radius = 0.1f;
        hookBody = &hook.AddComponent<Rigidbody>();
        hookBody->SetKinematic(true);
        hook.SetActive(true);
        Rigidbody* above = hookBody;
        // The first link hangs from the hook's centre. Later ones hang from the bottom of a link,
        // half its height below its centre, so link 2 has its top at 8.5 + 0.5 = 9 and meets link
        // 1's bottom at 9.5 - 0.5 = 9.
        glm::vec3 aboveAnchor{0, 0, 0};
        for (int i = 0; i < 3; ++i) {
            Transform* parent = nested ? &above->transform() : nullptr;
            GameObject& link = Hidden("Link" + std::to_string(i + 1), {0, 9.5f - static_cast<float>(i), 0}, parent);
            CapsuleCollider& capsule = link.AddComponent<CapsuleCollider>();
            capsule.radius = 0.1f;
            capsule.height = 1.0f;
            Rigidbody& body = link.AddComponent<Rigidbody>();
            CharacterJoint& joint = link.AddComponent<CharacterJoint>();
            joint.connectedBody = above;
            joint.anchor = {0, 0.5f, 0};
            joint.connectedAnchor = aboveAnchor;
            // Each link is switched on only when its joint has its body and anchors, since a joint
            // without a connected body logs an error.
            link.SetActive(true);
            links.push_back(&body);
            joints.push_back(&joint);
            above = &body;
            aboveAnchor = {0, -0.5f, 0};
        }
    }

    // How far apart the two ends of the joint are in the world.
    static float Gap(const CharacterJoint& joint)
    {
        // Both anchors are local to their own object, so they can be compared only in world space.
        // The connected body must still exist, as it is dereferenced here without a check.
        const glm::vec3 own = joint.transform().TransformPoint(joint.anchor);
        const glm::vec3 other = joint.connectedBody->transform().TransformPoint(joint.connectedAnchor);
        return glm::length(own - other);
    }

    // These point into the scene and own nothing. Index 0 is the link on the hook, and after a
    // reset or a destroyed link the pointers to what is gone must not be used.
    Rigidbody* hookBody = nullptr;
    std::vector<Rigidbody*> links;
    std::vector<CharacterJoint*> joints;
};

TEST_F(CharacterJointTest, AChainHangsFromAKinematicBodyAndFollowsItWhenItIsMoved)
{
    for (const bool nested : {false, true}) {
        SCOPED_TRACE(nested ? "nested links" : "links side by side");
        Engine::Reset();
        // BuildChain appends, so without clearing, links[2] would still be a link from the pass
        // before the reset.
        links.clear();
        joints.clear();
        BuildChain(nested);
        Seconds(1);
        for (CharacterJoint* joint : joints)
            EXPECT_TRUE(joint->isConnected());
        EXPECT_NEAR(links[2]->transform().position().y, 7.5f, 0.05f);

        for (int frame = 1; frame <= 240; ++frame) { // 4 s to go 3 units along X
            const float t = static_cast<float>(frame) / 240.0f;
            // Eases in and out, so the chain is not jerked: t = 0.5 gives 3 * 0.25 * 2 = 1.5, half
            // the way, and the speed is zero at both ends.
            hookBody->transform().SetPosition({3.0f * t * t * (3.0f - 2.0f * t), 10, 0});
            Frames(1);
        }
        // Gives the swing time to die down; the wide tolerance on x allows for what is left of it.
        Seconds(3);

        float worstGap = 0;
        for (CharacterJoint* joint : joints)
            worstGap = std::max(worstGap, Gap(*joint));
        EXPECT_LT(worstGap, 0.05f);
        EXPECT_NEAR(links[2]->transform().position().x, 3.0f, 0.5f);
        EXPECT_LT(links[2]->transform().position().y, 8.0f);
    }
}

// The name is more than a label: the test compares it with literals to choose what to spoil, so a
// renamed case needs the same change there.
struct BadJointCase {
    const char* name;
    const char* logged;
};

TEST_F(CharacterJointTest, AJointWithBadDataLogsWhyAndHoldsNothing)
{
    const BadJointCase cases[] = {
        {"no body on its object", "CharacterJoint on 'Joint' has no Rigidbody on its object"},
        {"no connected body", "CharacterJoint on 'Joint' has no connected body"},
        {"connected to itself", "CharacterJoint on 'Joint' is connected to its own body"},
        {"twist limits the wrong way round", "CharacterJoint on 'Joint' has a low twist limit 30 above its high twist limit -30"},
        {"parallel axes", "CharacterJoint on 'Joint' has a twist axis and a swing axis that make no frame"},
    };
    for (const BadJointCase& c : cases) {
        SCOPED_TRACE(c.name);
        Engine::Reset();
        // Errors are counted at the end of each case, so those of the case before must be gone.
        Log::ClearRecent();
        Rigidbody& hook = Ball("Hook", {0, 10, 0}, 0.1f, true);
        GameObject& object = Hidden("Joint", {0, 9, 0});
        object.AddComponent<SphereCollider>().radius = 0.1f;
        if (std::string(c.name) != "no body on its object")
            object.AddComponent<Rigidbody>();
        CharacterJoint& joint = object.AddComponent<CharacterJoint>();
        if (std::string(c.name) != "no connected body")
            joint.connectedBody = &hook;
        if (std::string(c.name) == "connected to itself")
            joint.connectedBody = object.GetComponent<Rigidbody>();
        if (std::string(c.name) == "twist limits the wrong way round") {
            joint.lowTwistLimit = 30;
            joint.highTwistLimit = -30;
        }
        // Opposite axes are still parallel, so their cross product is zero and gives no third
        // axis.
        if (std::string(c.name) == "parallel axes")
            joint.swingAxis = -joint.axis;
        object.SetActive(true);
        // Half a second of free fall is about 1.2 units, from y = 9 to 7.8, just past the limit of
        // 8 checked below.
        Seconds(0.5f);
        EXPECT_TRUE(Log::Contains(LogType::Error, c.logged));
        EXPECT_FALSE(joint.isConnected());
        if (auto* body = object.GetComponent<Rigidbody>()) {
            EXPECT_LT(body->transform().position().y, 8.0f); // falls freely
        }
        // Counts errors of any wording, so a second, different complaint about the same joint
        // fails too.
        int errors = 0;
        for (const Log::Entry& entry : Log::Recent())
            errors += entry.type == LogType::Error ? 1 : 0;
        EXPECT_EQ(errors, 1); // once, not every step
    }
}

TEST_F(CharacterJointTest, AnchorsWrittenEveryFrameMoveTheJointOnlyWhenTheyChange)
{
    BuildChain(false);
    Seconds(1);
    CharacterJoint& top = *joints[0];
    const glm::vec3 settled = links[2]->transform().position();
    for (int frame = 0; frame < 60; ++frame) {
        // The same values BuildChain set, so writing them again must not disturb the resting
        // chain.
        top.anchor = {0, 0.5f, 0};
        top.connectedAnchor = {0, 0, 0};
        Frames(1);
    }
    EXPECT_LT(glm::length(links[2]->transform().position() - settled), 0.01f);

    top.connectedAnchor = {0, 1, 0}; // hang one unit higher
    Seconds(2);
    // The pivot is now at y = 11 and the first link's centre half a unit below it.
    EXPECT_NEAR(links[0]->transform().position().y, 10.5f, 0.1f);
    EXPECT_NEAR(links[2]->transform().position().y, settled.y + 1.0f, 0.15f);
}

TEST_F(CharacterJointTest, ACopyOfARagdollIsJoinedToItsOwnBodies)
{
    BuildChain(true);
    GameObject& original = hookBody->gameObject();
    original.SetActive(false);
    GameObject& copy = Instantiate(original, {20, 10, 0}, glm::quat(1, 0, 0, 0));
    copy.SetActive(true);
    Seconds(1);

    const std::vector<CharacterJoint*> copied = copy.GetComponentsInChildren<CharacterJoint>();
    ASSERT_EQ(copied.size(), 3u);
    // A reference to a body inside the copied tree must lead to the copy's body, not back to the
    // original's.
    EXPECT_EQ(copied[0]->connectedBody.Get(), copy.GetComponent<Rigidbody>());
    for (CharacterJoint* joint : copied) {
        EXPECT_TRUE(joint->isConnected());
        EXPECT_LT(Gap(*joint), 0.05f);
        EXPECT_TRUE(joint->connectedBody->transform().IsChildOf(copy.transform()));
    }
    EXPECT_TRUE(copy.GetComponent<Rigidbody>()->isKinematic());
    EXPECT_NEAR(copied[2]->transform().position().x, 20.0f, 0.05f);
    EXPECT_NEAR(copied[2]->transform().position().y, 7.5f, 0.05f);
}

// The bones of a standing enemy: kinematic, without colliders, carried by their parents. Held
// out of the simulation while they stand, they must still go limp from where they stand now.
TEST_F(CharacterJointTest, StandingBonesCarriedAwayGoLimpFromWhereTheyStand)
{
    GameObject& hook = Hidden("Hook", {0, 10, 0});
    hookBody = &hook.AddComponent<Rigidbody>();
    hookBody->SetKinematic(true);
    hook.SetActive(true);
    Rigidbody* above = hookBody;
    glm::vec3 aboveAnchor{0, 0, 0};
    for (int i = 0; i < 3; ++i) {
        GameObject& bone = Hidden("Bone" + std::to_string(i + 1), {0, 9.5f - static_cast<float>(i), 0}, &above->transform());
        Rigidbody& body = bone.AddComponent<Rigidbody>();
        body.SetKinematic(true);
        CharacterJoint& joint = bone.AddComponent<CharacterJoint>();
        joint.connectedBody = above;
        joint.anchor = {0, 0.5f, 0};
        joint.connectedAnchor = aboveAnchor;
        bone.SetActive(true);
        links.push_back(&body);
        joints.push_back(&joint);
        above = &body;
        aboveAnchor = {0, -0.5f, 0};
    }
    // Lets a step pass with the bones in place before they are carried away.
    Frames(2);
    for (int frame = 1; frame <= 60; ++frame) {
        // Only the hook is moved, 6 units in all. The bones follow as its children, so their
        // bodies must learn the new place from their transforms.
        hookBody->transform().SetPosition({0.1f * static_cast<float>(frame), 10, 0});
        Frames(1);
    }
    for (CharacterJoint* joint : joints)
        EXPECT_TRUE(joint->isConnected());
    EXPECT_EQ(Physics::Count().bodies, 4);

    for (Rigidbody* bone : links)
        bone->SetKinematic(false);
    // One frame is too short to swing or fall far. A body that went limp from where it was first
    // placed would show up near x = 0 instead of 6.
    Frames(1);
    for (std::size_t i = 0; i < links.size(); ++i) {
        SCOPED_TRACE(links[i]->gameObject().name());
        EXPECT_NEAR(links[i]->transform().position().x, 6.0f, 0.1f);
        EXPECT_NEAR(links[i]->transform().position().y, 9.5f - static_cast<float>(i), 0.1f);
        EXPECT_TRUE(joints[i]->isConnected());
        EXPECT_LT(Gap(*joints[i]), 0.05f);
    }
    Seconds(1);
    EXPECT_NEAR(links[2]->transform().position().x, 6.0f, 0.2f) << "the limp chain hangs from the hook";
    EXPECT_LT(Gap(*joints[2]), 0.05f);
}

TEST_F(CharacterJointTest, LosingTheConnectedBodyLetsTheChainFall)
{
    // The links must lie side by side here: nested ones would be destroyed along with the first.
    BuildChain(false);
    Seconds(1);
    // The first link's joint goes with it, so links[0] and joints[0] must not be touched from here
    // on.
    DestroyImmediate(&links[0]->gameObject());
    Seconds(0.5f);
    EXPECT_FALSE(joints[1]->isConnected());
    EXPECT_TRUE(joints[2]->isConnected()); // the lower two still hold each other
    EXPECT_LT(Gap(*joints[2]), 0.05f);
    EXPECT_LT(links[2]->transform().position().y, 7.0f);
}

} // namespace
} // namespace engine::testing
