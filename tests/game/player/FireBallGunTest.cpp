/*
 * Checks the life of a fire ball: it grows at the muzzle during a hold, detaches at the release,
 * flies on and explodes when its flight time ends. The fixture starts the fight first, and the
 * tests then drive the gun through Hold, Shot and ResetGun.
 */
#include <gtest/gtest.h>

#include "SpecialGunFixture.h"
#include "engine/physics/Rigidbody.h"
#include "game/player/FireBallGun.h"
#include "game/player/FireShot.h"

namespace game::testing {
namespace {

class FireBallGunTest : public SpecialGunFixture {
protected:
    void SetUp() override
    {
        SpecialGunFixture::SetUp();
        StartFight();
    }
    static FireBallGun& gun() { return TheGunOf<FireBallGun>(); }
};

TEST_F(FireBallGunTest, TheBallGrowsWithTheHoldAndIsThrownAtTheReleaseThenExplodesAtTheEndOfItsFlight)
{
    struct Case {
        int frames;
        float scale; // scaleStep 0.05 a frame, at most 2
    };
    // Four frames give 4 * 0.05 = 0.2. Two hundred would give 10, so that case shows the cap of 2.
    for (const Case c : {Case{4, 0.2f}, Case{200, 2.0f}}) {
        SCOPED_TRACE(c.frames);
        Hold(gun(), c.frames);
        FireShot* ball = gun().currentFireBullet();
        ASSERT_NE(ball, nullptr);
        EXPECT_EQ(ball->transform().parent(), &ShotSteps::Muzzle(gun()).transform()) << "follows the aim while it grows";
        EXPECT_NEAR(ball->transform().localScale().x, c.scale, 1e-3f);
        gun().ResetGun();
        EXPECT_EQ(gun().currentFireBullet(), nullptr);
        EXPECT_EQ(gun().previousFireBullet(), ball);
        EXPECT_EQ(gun().currentScale(), 0.0f);
        EXPECT_EQ(ball->transform().parent(), nullptr);
        const glm::vec3 thrownFrom = ball->transform().position();
        RunSeconds(0.5);
        EXPECT_GT(ball->transform().position().z, thrownFrom.z + 1.0f) << "flying along the aim";
        EXPECT_EQ(ActiveOut("Explosion"), 0);
        // Half a second of the flight has already passed, so only the rest is waited for, plus a
        // small margin.
        RunSeconds(ball->DisableTime() - 0.5 + 0.05);
        EXPECT_EQ(ActiveOut("Explosion"), 1);
        RunSeconds(2.5); // the explosion goes back
    }
}

TEST_F(FireBallGunTest, ATapAloneThrowsNothing)
{
    // Shot without a preceding hold must not create a ball, so the release finds nothing to throw.
    gun().Shot(gun().transform().position() + glm::vec3(0, 0, 10));
    gun().ResetGun();
    Frames(5);
    EXPECT_TRUE(Out("FireBallGunBullet").empty());
}

} // namespace
} // namespace game::testing
