/*
 * Checks how the black hole gun collects a held target, swallows it after a delay and scales its
 * shot with the damage multiplier. The fixture aims the gun at the striker's chest. The tests
 * drive it with Hold and Shot and let game time pass with RunSeconds, so their expectations depend
 * on the time since the first frame of the hold.
 */
#include <gtest/gtest.h>

#include "SpecialGunFixture.h"
#include "game/enemies/EnemyTelekinesing.h"
#include "game/enemies/StrikingEnemy.h"
#include "game/player/BlackHoleGun.h"
#include "game/player/BlackHoleShot.h"

namespace game::testing {
namespace {

// The black hole gun before a striker at its point, the fight on.
class BlackHoleGunOnStriker : public SpecialGunOnStriker {
protected:
    void SetUp() override
    {
        SpecialGunOnStriker::SetUp();
        grab = striker->GetComponent<EnemyTelekinesing>();
        Aim(gun(), Chest());
    }
    static BlackHoleGun& gun() { return TheGunOf<BlackHoleGun>(); }

    EnemyTelekinesing* grab = nullptr;
};

TEST_F(BlackHoleGunOnStriker, AHeldTargetIsCollectedOnceAndSwallowedASecondLater)
{
    int throws = 0;
    grab->OnLaunch().Add([&throws] { ++throws; });
    Hold(gun(), 30);
    ASSERT_TRUE(grab->IsCollected());
    EXPECT_EQ(gun().collectedObjects().size(), 1u) << "held in the cast for many frames, still taken once";
    gun().ResetGun();
    RunSeconds(0.3); // 0.8 s after the first frame of the hold
    EXPECT_EQ(throws, 0);
    EXPECT_LT(grab->Center()->transform().localScale().x, 1.0f) << "shrinking";
    // This brings the time since the first frame of the hold to about 1.1 s, just past the
    // one-second delay.
    RunSeconds(0.3);
    EXPECT_EQ(throws, BlackHoleShot::kSwallowThrows);
    EXPECT_TRUE(gun().collectedObjects().empty());
}

TEST_F(BlackHoleGunOnStriker, ATargetDestroyedBeforeItsSwallowingIsOnlyDroppedFromTheQueue)
{
    Hold(gun(), 5);
    ASSERT_EQ(gun().collectedObjects().size(), 1u);
    engine::DestroyImmediate(&striker->gameObject());
    // The entry itself is still queued here and only its reference reads as null. It leaves the
    // queue once the delay has passed.
    EXPECT_EQ(gun().collectedObjects().front().Get(), nullptr) << "reads as none once gone";
    RunSeconds(1.2);
    EXPECT_TRUE(gun().collectedObjects().empty());
}

TEST_F(BlackHoleGunOnStriker, TheShotGrowsToTheDamageMultiplier)
{
    struct Case {
        int upgradeLevel;
        float scale;
    };
    for (const Case c : {Case{0, 1.0f}, Case{10, 2.0f}}) {
        UseDamageMultiplier(c.upgradeLevel);
        gun().Shot(gun().transform().position() + glm::vec3(-10, 0, 10));
        RunSeconds(0.3);
        engine::GameObject* shot = nullptr;
        // Copies returned to the pool keep their name, so in the second round the active one has
        // to be picked out.
        for (engine::GameObject* out : Out("BlackHoleShot"))
            if (out->activeSelf())
                shot = out;
        ASSERT_NE(shot, nullptr);
        EXPECT_NEAR(shot->transform().localScale().x, c.scale, 1e-3f) << c.upgradeLevel;
        EXPECT_NEAR(shot->transform().localScale().z, c.scale, 1e-3f) << c.upgradeLevel;
        RunSeconds(3.0); // back in its pool
        EXPECT_FALSE(shot->activeSelf());
    }
}

} // namespace
} // namespace game::testing
