/*
 * Tests a box that can be grabbed, carried and thrown. Collect attaches it and switches its
 * physics off, Launch detaches it and switches them on again, but the box counts as held until one
 * second after the throw. Until that release a further Collect is ignored, and a release left over
 * from an older throw must not end a newer grab.
 */
#include <gtest/gtest.h>

#include "PropsFixture.h"
#include "engine/physics/Collider.h"
#include "game/enemies/SimpleTelekinesingObject.h"

namespace game::testing {
namespace {

using GrabbableProp = PropsFixture;

TEST_F(GrabbableProp, AGrabPullsTheBoxUnderThePlaceAndAThrowLetsItFlyWithTheVelocityGiven)
{
    SimpleTelekinesingObject& box = Spawn<SimpleTelekinesingObject>("prefabs/enemies/props/TelekinesisBox.json", {0, 0.4f, 3});
    engine::GameObject& hand = engine::GameObject::Create("Hand");
    hand.transform().SetPosition({0, 2, 0});
    int grabs = 0;
    box.OnCollected.Add([&grabs] { ++grabs; });
    Frames(5);

    // The place is relative to the hand: (0, 2, 0) plus (0, 0, 1) gives (0, 2, 1). The second grab
    // would have moved it to z = 5.
    box.Collect(&hand.transform(), {0, 0, 1});
    box.Collect(&hand.transform(), {0, 0, 5});
    EXPECT_EQ(grabs, 1);
    EXPECT_EQ(box.transform().parent(), &hand.transform());
    EXPECT_TRUE(box.rigidbody->isKinematic());
    EXPECT_FALSE(box.collider->enabled());
    Frames(20);
    EXPECT_NEAR(glm::length(box.transform().position() - glm::vec3(0, 2, 1)), 0.0f, 1e-3f) << "pulled in 0.3 s";

    box.Launch({0, 3, 8});
    EXPECT_EQ(box.transform().parent(), nullptr);
    EXPECT_FALSE(box.rigidbody->isKinematic());
    EXPECT_TRUE(box.rigidbody->useGravity());
    EXPECT_TRUE(box.collider->enabled());
    EXPECT_EQ(box.rigidbody->velocity(), glm::vec3(0, 3, 8));
    Frames(1);
    EXPECT_GT(box.transform().position().z, 1.1f);

    Frames(57); // 0.97 s after the throw
    box.Collect(nullptr, box.transform().position());
    EXPECT_EQ(grabs, 1) << "still counted as held";
    // Three more frames make 61 since the throw, about 1.02 s, so the release has happened.
    Frames(3);
    box.Collect(nullptr, box.transform().position());
    EXPECT_EQ(grabs, 2);
}

TEST_F(GrabbableProp, TheReleaseAfterAnEarlierThrowNeverFreesALaterGrab)
{
    SimpleTelekinesingObject& box = Spawn<SimpleTelekinesingObject>("prefabs/enemies/props/TelekinesisBox.json", {0, 0.4f, 3});
    box.Collect(nullptr, {0, 1, 3});
    box.Launch({0, 1, 0}); // releases at 1 s
    Frames(30);
    box.Launch({0, 1, 0}); // thrown again while still held: releases at 1.5 s
    // Now 65 frames after the first throw, its release at frame 60 has freed the box, while the
    // second one is still due at frame 90.
    Frames(35);
    EXPECT_FALSE(box.IsCollected());
    box.Collect(nullptr, {0, 1, 3});
    // Runs to frame 105, past the release due at frame 90, which must leave the new grab alone.
    Frames(40); // the second throw's release falls due during this grab
    EXPECT_TRUE(box.IsCollected());
}

} // namespace
} // namespace game::testing
