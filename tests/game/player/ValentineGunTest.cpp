/*
 * Fires the valentine gun at a striker with a bullet placed in the way, and checks that shot and
 * bullet cancel each other out. The bullet comes from the object pool, and the outcome is read
 * from which pooled objects are active afterwards.
 */
#include <gtest/gtest.h>

#include "SpecialGunFixture.h"
#include "game/enemies/EnemyValentining.h"
#include "game/enemies/StrikingEnemy.h"
#include "game/frame/ObjectPooler.h"
#include "game/player/ValentineGun.h"

namespace game::testing {
namespace {

// The valentine gun before a striker at its point, the fight on.
class ValentineGunOnStriker : public SpecialGunOnStriker {
protected:
    static ValentineGun& gun() { return TheGunOf<ValentineGun>(); }
};

TEST_F(ValentineGunOnStriker, AShotNeutralisesTheFirstEnemyBulletWithAFireworkAndGoesBack)
{
    const glm::vec3 chest = Chest();
    const glm::vec3 from = ShotSteps::Muzzle(gun()).position() + glm::vec3(0.5f, 0.5f, 2.0f);
    // Halfway between the offset muzzle point and the chest, so the shot meets the bullet before
    // the striker.
    engine::GameObject* bullet = ObjectPooler::Instance()->SpawnObject("Bullet", from + (chest - from) * 0.5f);
    ASSERT_NE(bullet, nullptr);
    gun().Shot(chest);
    engine::GameObject* shot = Out("ValentineShot").front();
    for (int frame = 0; frame < 120 && bullet->activeSelf(); ++frame)
        Frames(1);
    EXPECT_FALSE(bullet->activeSelf());
    EXPECT_FALSE(shot->activeSelf()) << "spent on the bullet";
    EXPECT_FALSE(Out("Firework").empty());
    // The extra second would let a shot that flew on reach the striker and show up as a charm.
    RunSeconds(1.0);
    EXPECT_FALSE(striker->GetComponent<EnemyValentining>()->alreadyValentined()) << "the striker behind is not charmed";
}

} // namespace
} // namespace game::testing
