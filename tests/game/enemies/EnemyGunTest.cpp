/*
 * Arms a humanoid with different weapon prefabs and checks where, when and from which pool their
 * projectiles leave. Arm() spawns the enemy and its gun and remembers the enemy's animator, which
 * a spell test has to hand to the gun before firing. Out() then finds what is in flight by object
 * name, since one projectile class serves several pools.
 */
#include <gtest/gtest.h>

#include "WeaponsFixture.h"
#include "engine/animation/Animator.h"
#include "engine/physics/Rigidbody.h"
#include "game/enemies/Bullet.h"
#include "game/enemies/CupidBow.h"
#include "game/enemies/EnemyRocketGun.h"
#include "game/enemies/Ragdoll.h"
#include "game/enemies/Rocket.h"
#include "game/enemies/WitchWand.h"

namespace game::testing {
namespace {

class Weapons : public WeaponsFixture {
protected:
    // A humanoid at the origin facing the player, holding the weapon of `prefab` at its chest.
    template <typename Gun>
    Gun& Arm(const char* prefab)
    {
        engine::GameObject& enemy = Spawn("prefabs/enemies/Humanoid.json", {0, 0, 0});
        animator = enemy.GetComponentInChildren<engine::Animator>();
        Gun& gun = Spawn<Gun>(prefab, {0, 1.3f, 0.3f});
        // One frame for the weapon to start and turn its barrel before a test reads the direction.
        Frames(1);
        return gun;
    }
    [[nodiscard]] bool Attacking() const
    {
        // Right after the attack is triggered the animator may still be blending out of the old
        // state, so the state it is moving to counts too.
        return animator->GetCurrentAnimatorStateInfo(0).IsName("Attack") || animator->GetNextAnimatorStateInfo(0).IsName("Attack");
    }
    template <typename Projectile>
    [[nodiscard]] static std::vector<Projectile*> Out(const char* name)
    {
        std::vector<Projectile*> out;
        // Inactive projectiles waiting in a pool aren't found by this search, so the result is
        // what is in flight.
        for (Projectile* projectile : engine::FindObjectsOfType<Projectile>())
            if (projectile->gameObject().name() == name)
                out.push_back(projectile);
        return out;
    }

    engine::Animator* animator = nullptr;
};

struct SpellCase {
    const char* name;
    const char* prefab;
    const char* pool;
    // Height above the player's position at which the weapon aims.
    float aimHeight;
};

TEST_F(Weapons, SpellWeaponsStartTheAttackAtOnceAndLetTheSpellGoHalfASecondLaterAboveThePlayer)
{
    const SpellCase cases[] = {
        {"the cupid bow", "prefabs/weapons/CupidBow.json", "ValentineSpell", 4.0f},
        {"the witch wand", "prefabs/weapons/WitchWand.json", "RocketSpell", 1.0f},
    };
    for (const SpellCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Arm() needs the gun type at compile time, so the pool name picks the call, and both
        // results are then handled through their common base.
        AimedSpellGun& gun = std::string(c.pool) == "ValentineSpell" ? static_cast<AimedSpellGun&>(Arm<CupidBow>(c.prefab))
                                                                       : static_cast<AimedSpellGun&>(Arm<WitchWand>(c.prefab));
        gun.animator = animator;
        const glm::vec3 aim = glm::normalize(player->transform().position() + glm::vec3(0, c.aimHeight, 0) - gun.barrel->position());
        // The dot product of two unit vectors is the cosine of the angle between them; 0.9999
        // allows less than one degree.
        EXPECT_GT(glm::dot(gun.barrel->forward(), aim), 0.9999f) << "the barrel looks above the player every frame";

        gun.Fire();
        Frames(1);
        EXPECT_TRUE(Attacking());
        // 0.4 s in, the attack is playing but no spell may be out yet; with the next 0.15 s the
        // half second has passed.
        Seconds(0.4f);
        const std::size_t before = Out<Bullet>(c.pool).size() + Out<Rocket>(c.pool).size();
        EXPECT_EQ(before, 0u);
        Seconds(0.15f);
        // Stays zero if neither loop finds a spell. The length check below then stops the test
        // before a zero vector is normalized.
        glm::vec3 velocity{0.0f};
        for (Bullet* spell : Out<Bullet>(c.pool))
            velocity = spell->rigidbody->velocity();
        for (Rocket* spell : Out<Rocket>(c.pool))
            velocity = spell->rigidbody->velocity();
        ASSERT_GT(glm::length(velocity), 1.0f);
        EXPECT_GT(glm::dot(glm::normalize(velocity), aim), 0.999f);
        // Clears away gun and humanoid, the latter through the animator's parent, so the next case
        // starts with its own pair.
        engine::DestroyImmediate(&gun.gameObject());
        engine::DestroyImmediate(&animator->transform().parent()->gameObject());
    }
}

TEST_F(Weapons, ARocketGunShootsFromThePoolItNames)
{
    EnemyRocketGun& gun = Arm<EnemyRocketGun>("prefabs/weapons/RocketGun.json");
    // Set before firing, so that the shot comes from the named pool and none from "Rocket".
    gun.rocketName = "RocketSpell";
    gun.Fire();
    EXPECT_EQ(Out<Rocket>("RocketSpell").size(), 1u);
    EXPECT_TRUE(Out<Rocket>("Rocket").empty());
}

TEST_F(Weapons, AGunWithoutABarrelSaysSoAndShootsNothing)
{
    EnemyGun& gun = Spawn<EnemyGun>("prefabs/weapons/Pistol.json", {0, 1, 0});
    gun.barrel = nullptr;
    gun.Fire();
    EXPECT_TRUE(engine::Log::Contains(engine::LogType::Error, "EnemyGun on 'Pistol' has no barrel to shoot from"));
    // The search includes inactive objects, so not even a bullet lying in a pool may exist.
    EXPECT_TRUE(engine::FindObjectsOfType<Bullet>(true).empty());
}

} // namespace
} // namespace game::testing
