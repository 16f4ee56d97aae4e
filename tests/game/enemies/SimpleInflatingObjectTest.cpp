/*
 * Tests a prop that swells while it is being inflated, bursts once it passes its maximum size and
 * then floats upwards. Growth comes from the call itself and from the steps that follow while the
 * timer runs. After the burst the collider is off, the body moves freely without gravity, and
 * confetti follows after a delay.
 */
#include <gtest/gtest.h>

#include "PropsFixture.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/ParticleSystem.h"
#include "game/enemies/SimpleInflatingObject.h"

namespace game::testing {
namespace {

class InflatingProp : public PropsFixture {
protected:
    SimpleInflatingObject& MakeBalloon()
    {
        SimpleInflatingObject& balloon = Spawn<SimpleInflatingObject>("prefabs/enemies/props/Inflatable.json", {0, 1, 3});
        // Size limit and delay are fixed here so that the numbers in the tests do not depend on
        // the prefab's data.
        balloon.maxSize = 2.0f;
        balloon.confettiDelay = 0.5f;
        Frames(1);
        return balloon;
    }
    [[nodiscard]] static int ConfettiCount()
    {
        int count = 0;
        for (engine::ParticleSystem* system : engine::FindObjectsOfType<engine::ParticleSystem>())
            count += system->gameObject().name() == "Confetti" ? 1 : 0;
        return count;
    }
};

TEST_F(InflatingProp, ItGrowsEveryStepWhileHeldAndStopsWhenTheTimerEnds)
{
    SimpleInflatingObject& balloon = MakeBalloon();
    balloon.Inflate(0.01f, 0.2f); // ten steps
    Frames(30);
    // Eleven growths of 0.01 on a scale of 1 give 1.11. The tolerance is about one step.
    EXPECT_NEAR(balloon.transform().localScale().x, 1.11f, 0.011f) << "once at the call, then after each of ten steps";
    EXPECT_FALSE(balloon.AlreadyInflated());
}

TEST_F(InflatingProp, PastItsMaximumItBurstsOnceIntoConfettiAndDriftsUpForGood)
{
    SimpleInflatingObject& balloon = MakeBalloon();
    // The growth made by each call would alone take the scale from 1 to 2.5 in 150 frames, so the
    // maximum of 2 is surely passed.
    for (int frame = 0; frame < 150 && !balloon.AlreadyInflated(); ++frame) {
        balloon.Inflate(0.01f, 1.0f);
        Frames(1);
    }
    ASSERT_TRUE(balloon.AlreadyInflated());
    EXPECT_GT(balloon.transform().localScale().x, 2.0f);
    EXPECT_LT(balloon.transform().localScale().x, 2.03f) << "bursts at the first step beyond the maximum";
    EXPECT_FALSE(balloon.collider->enabled());
    EXPECT_FALSE(balloon.rigidbody->isKinematic());
    EXPECT_FALSE(balloon.rigidbody->useGravity());
    EXPECT_EQ(ConfettiCount(), 0);

    const float sizeAtBurst = balloon.transform().localScale().x;
    // Growth of 5 would break the size limit checked below. The last timer before the burst can
    // add only about 50 steps of 0.01, or 0.5, which stays under 0.6.
    balloon.Inflate(5.0f, 10.0f); // ignored once burst
    Seconds(0.5f);
    EXPECT_EQ(ConfettiCount(), 1);
    Seconds(0.5f);
    EXPECT_EQ(ConfettiCount(), 1);
    EXPECT_LT(balloon.transform().localScale().x, sizeAtBurst + 0.6f) << "the growth stopped with the last timer";
    EXPECT_NEAR(balloon.rigidbody->velocity().y, 5.0f, 0.3f) << "5 units per second squared for one second";
    // From a height of 1, one second at 5 units per second squared adds 2.5, which makes about
    // 3.5.
    EXPECT_GT(balloon.transform().position().y, 2.5f);
}

} // namespace
} // namespace game::testing
