/*
 * Tests the two composite guns against a striker. The first test holds each gun and checks that
 * its inner lightning and telekinesis guns both work and are both let go on release. The second
 * follows the fire ball of a tap by the clock, from its growth beside the muzzle through its
 * flight to the explosion.
 */
#include <gtest/gtest.h>

#include "SpecialGunFixture.h"
#include "game/enemies/EnemyTelekinesing.h"
#include "game/enemies/StrikingEnemy.h"
#include "game/player/FireShot.h"
#include "game/player/LightningGun.h"
#include "game/player/TelekiFireLightningGun.h"
#include "game/player/TelekiLightningGun.h"
#include "game/player/TelekinesisGun.h"

namespace game::testing {
namespace {

// Both composite guns before a striker at its point, the fight on.
using CompositeGunsOnStriker = SpecialGunOnStriker;

TEST_F(CompositeGunsOnStriker, HeldBothGunsElectrocuteAndGatherAndTheReleaseThrowsWithTheCompositesAimingMode)
{
    // The casts give both entries the common base type, which the braced list needs to deduce one
    // element type.
    for (TelekiLightningGun* gun : {static_cast<TelekiLightningGun*>(&TheGunOf<TelekiLightningGun>()),
                                    static_cast<TelekiLightningGun*>(&TheGunOf<TelekiFireLightningGun>())}) {
        SCOPED_TRACE(gun->gameObject().name());
        Aim(*gun, Chest());
        Hold(*gun, 10);
        EXPECT_FALSE(gun->lightningGun->conductionPath().empty());
        EXPECT_FALSE(gun->telekinesisGun->collectedObjects().empty());
        // Changed on the composite just before the release, to show that ResetGun passes the
        // aiming mode on to both inner guns.
        gun->followMouse = false;
        gun->ResetGun();
        EXPECT_FALSE(gun->lightningGun->followMouse);
        EXPECT_FALSE(gun->telekinesisGun->followMouse);
        EXPECT_TRUE(gun->lightningGun->conductionPath().empty());
        EXPECT_TRUE(gun->telekinesisGun->collectedObjects().empty()) << "thrown";
        // Gives the throw time to play out before the next gun aims at the striker again.
        RunSeconds(4);
    }
}

TEST_F(CompositeGunsOnStriker, ATapGrowsAFireBallThrowsItHalfASecondLaterAndItExplodesAfterItsFlight)
{
    auto& gun = TheGunOf<TelekiFireLightningGun>();
    const glm::vec3 chest = Chest();
    gun.Shot(chest);
    ASSERT_EQ(Out("FireBallGunBullet").size(), 1u);
    engine::GameObject& ball = *Out("FireBallGunBullet").front();
    const glm::vec3 placed = ball.transform().position();
    RunSeconds(0.45);
    EXPECT_NEAR(glm::distance(ball.transform().position(), placed), 0.0f, 1e-3f) << "held beside the muzzle";
    RunSeconds(0.1);
    EXPECT_NEAR(ball.transform().localScale().x, TelekiFireLightningGun::kBallScale, 1e-3f);
    const float flight = ball.GetComponent<FireShot>()->DisableTime();
    RunSeconds(0.3);
    EXPECT_GT(ball.transform().position().z, placed.z) << "thrown at the tapped point";
    // The earlier waits add up to 0.45 + 0.1 + 0.3 = 0.85 s, so this stops 0.05 s before the
    // explosion is due, and the next 0.1 s carries the test 0.05 s past it.
    RunSeconds(flight + TelekiFireLightningGun::kExplosionLag - 0.85 - 0.05);
    EXPECT_EQ(ActiveOut("Explosion"), 0);
    RunSeconds(0.1);
    EXPECT_EQ(ActiveOut("Explosion"), 1);
}

} // namespace
} // namespace game::testing
