/*
 * Checks on the shipped Shooter prefab that the hands take hold of the weapon gradually and let go
 * at once, and that the aim container follows the player only while the body stands. SetUp spawns
 * an enemy and looks up its parts, and the tests then switch those parts and step frames.
 */
#include <gtest/gtest.h>

#include "WeaponsFixture.h"
#include "engine/animation/Animator.h"
#include "game/enemies/EnemyRocketGunAim.h"
#include "game/enemies/GunHoldIK.h"
#include "game/enemies/Ragdoll.h"

namespace game::testing {
namespace {

class Shooter : public WeaponsFixture {
protected:
    void SetUp() override
    {
        WeaponsFixture::SetUp();
        engine::GameObject& shooter = Spawn("prefabs/enemies/Shooter.json", {3, 0, 0});
        hold = shooter.GetComponentInChildren<GunHoldIK>();
        aim = shooter.GetComponent<EnemyRocketGunAim>();
        ragdoll = shooter.GetComponentInChildren<Ragdoll>();
        animator = shooter.GetComponentInChildren<engine::Animator>();
    }
    GunHoldIK* hold = nullptr;
    EnemyRocketGunAim* aim = nullptr;
    Ragdoll* ragdoll = nullptr;
    engine::Animator* animator = nullptr;
};

TEST_F(Shooter, TheHandsEaseOntoTheWeaponWhileHoldingIsAllowedAndLetGoAtOnceWhenItIsNot)
{
    ASSERT_NE(hold, nullptr);
    Frames(1);
    // From a weight of 0, one frame of 1/60 s adds 2 x 1/60 = 1/30.
    EXPECT_NEAR(hold->Weight(), 1.0f / 30.0f, 1e-4f) << "a step of 2 x frame time towards 1";
    Seconds(3.0f);
    EXPECT_GT(hold->Weight(), 0.99f);
    const glm::vec3 hand = animator->GetBoneTransform(engine::HumanBodyBones::RightHand)->position();
    EXPECT_LT(glm::length(hand - hold->rHandIKTarget->position()), 0.05f);

    hold->CanHold(false);
    Frames(1);
    EXPECT_EQ(hold->Weight(), 0.0f);
}

TEST_F(Shooter, TheHandsAimAtThePlayerWhileTheShooterStands)
{
    ASSERT_NE(aim, nullptr);
    Frames(1);
    engine::Transform& container = *aim->handsIKAimContainer.Get();
    const glm::vec3 target = player->transform().position() + aim->aimOffset;
    // Both vectors have length 1, so the dot product is the cosine of the angle between them;
    // 0.9999 allows about 0.8 degrees.
    EXPECT_GT(glm::dot(container.forward(), glm::normalize(target - container.position())), 0.9999f);

    ragdoll->SetRagdollEnabled(true);
    const glm::quat lying = container.rotation();
    // The player moves after the rotation is noted, so an aim still running would turn the
    // container and break the exact comparison.
    player->transform().SetPosition({-5, 0, 10});
    Frames(2);
    EXPECT_EQ(container.rotation(), lying) << "no aiming while the body is limp";
}

} // namespace
} // namespace game::testing
