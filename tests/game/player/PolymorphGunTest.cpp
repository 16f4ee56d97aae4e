/*
 * Fires the polymorph gun at a striker and follows each shot from the muzzle to the figure that
 * replaces what it hits. A hit enemy is hidden at once but stays alive for about a second, then it
 * is defeated and its figure goes back to the pool. The tests therefore check twice, once when the
 * object disappears and once after that second. The figure depends on the stored skin and on
 * whether it is owned, so those preferences are written before the shot.
 */
#include <gtest/gtest.h>

#include <set>

#include "SpecialGunFixture.h"
#include "engine/storage/Prefs.h"
#include "game/enemies/Enemy.h"
#include "game/enemies/EnemyHealth.h"
#include "game/enemies/StrikingEnemy.h"
#include "game/frame/ObjectPooler.h"
#include "game/frame/PreferenceKeys.h"
#include "game/player/PolymorphGun.h"
#include "game/player/PolymorphShot.h"

namespace game::testing {
namespace {

// The polymorph gun before a striker at its point, the fight on.
class PolymorphGunOnStriker : public SpecialGunOnStriker {
protected:
    void SetUp() override
    {
        SpecialGunOnStriker::SetUp();
        // The base SetUp finds the striker, so it has to run before this subscription.
        striker->OnDefeated().Add([this] { ++defeats; });
    }
    // The first active copy the pool `tag` has out, or nullptr.
    [[nodiscard]] static engine::GameObject* FirstOut(const char* tag)
    {
        for (engine::GameObject* object : Out(tag))
            if (object->activeInHierarchy())
                return object;
        return nullptr;
    }
    // Frames until the striker is hidden, at most two seconds.
    void UntilHidden()
    {
        // Running out of time is not a failure here; the callers check the striker's state
        // themselves.
        for (int frame = 0; frame < 120 && striker->gameObject().activeSelf(); ++frame)
            Frames(1);
    }

    int defeats = 0;
};

TEST_F(PolymorphGunOnStriker, HoldingFiresAtOnceThenEveryPeriodAlternatingRightAndLeft)
{
    auto& gun = TheGunOf<PolymorphGun>();
    // Aimed away from the striker, so that no shot comes back early to be reused.
    Aim(gun, gun.transform().position() + glm::vec3(-10, 0, 10));
    const engine::Transform& muzzle = ShotSteps::Muzzle(gun);
    std::set<engine::GameObject*> seen;
    std::vector<float> sides;
    std::vector<double> times;
    const double start = engine::Time::time();
    for (int frame = 0; frame < 50; ++frame) { // 0.83 s
        // Called every frame like a held finger; the gun itself must keep the period.
        gun.Fire();
        // The insertion succeeds only for a shot not seen before, so each one is measured in the
        // frame it appears, before it has flown anywhere.
        for (engine::GameObject* shot : Out("PolymorphShot"))
            if (seen.insert(shot).second) {
                // The projection on the muzzle's right axis gives a signed offset: positive is
                // right, negative is left.
                sides.push_back(glm::dot(shot->transform().position() - muzzle.position(), muzzle.right()));
                times.push_back(engine::Time::time() - start);
            }
        Frames(1);
    }
    // The 50 frames end at 0.83 s, before a fourth shot would be due at 0.9 s.
    ASSERT_EQ(sides.size(), 3u) << "at 0, 0.3 and 0.6 s";
    EXPECT_NEAR(times[0], 0.0, 1e-6);
    EXPECT_NEAR(times[1], 0.3, 0.02);
    EXPECT_NEAR(times[2], 0.6, 0.02);
    EXPECT_NEAR(sides[0], 0.5f, 1e-3f) << "the first to the right";
    EXPECT_NEAR(sides[1], -0.5f, 1e-3f);
    EXPECT_NEAR(sides[2], 0.5f, 1e-3f);
}

TEST_F(PolymorphGunOnStriker, AShotTurnsAnEnemyBulletIntoAGiftAndFliesOnToTheEnemyBehindIt)
{
    PreferenceKeys::SetMemberFlag(PolymorphSkin::Cat, PreferenceKeys::kIsUnlocked);
    engine::Prefs::SetInt(PreferenceKeys::PrefsCurrentPolymorphSkin, static_cast<int>(PolymorphSkin::Cat));
    auto& gun = TheGunOf<PolymorphGun>();
    const glm::vec3 chest = Chest();
    // A bullet hanging on the shot's way, half-way to the striker.
    const glm::vec3 from = ShotSteps::Muzzle(gun).position() + glm::vec3(0.5f, 0.5f, 2.0f);
    engine::GameObject* bullet = ObjectPooler::Instance()->SpawnObject("Bullet", from + (chest - from) * 0.5f);
    ASSERT_NE(bullet, nullptr);
    gun.Shot(chest);
    for (int frame = 0; frame < 120 && bullet->activeSelf(); ++frame)
        Frames(1);
    EXPECT_FALSE(bullet->activeSelf());
    engine::GameObject* gift = FirstOut("Gift");
    ASSERT_NE(gift, nullptr) << "the bullet became a gift";
    // The bullet is inactive by now but still exists, so its transform tells where it was hit.
    EXPECT_NEAR(glm::distance(gift->transform().position(), bullet->transform().position()), 0.0f, 1e-3f);
    UntilHidden();
    EXPECT_FALSE(striker->gameObject().activeSelf()) << "the shot flew on to the striker";
    EXPECT_NE(FirstOut("Cat"), nullptr);
    RunSeconds(1.1);
    EXPECT_EQ(FirstOut("Gift"), nullptr) << "the gift goes back after a second";
    EXPECT_EQ(defeats, 1);
}

// The stored choice of figure, tampered or from an older version, against the figure shown.
TEST_F(PolymorphGunOnStriker, AnEnemyBecomesTheChosenOwnedFigureOrElseAGiftAndIsDefeatedASecondLater)
{
    struct Case {
        int stored;
        bool ownCat;
        const char* figure;
        float lift; // above the enemy's position
    };
    // Only a stored cat that is also owned shows the cat. An unowned cat, or a number that gives
    // no usable choice, falls back to the gift even when the cat is owned.
    const Case cases[] = {{static_cast<int>(PolymorphSkin::Cat), true, "Cat", 0.0f},
                          {static_cast<int>(PolymorphSkin::Cat), false, "Gift", 1.5f},
                          {-1, true, "Gift", 1.5f},
                          {9, true, "Gift", 1.5f},
                          {42, true, "Gift", 1.5f}};
    // Fresh copies of the striker stand in for it, one per case.
    striker->gameObject().SetActive(false);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        // Clears the ownership and choice of the previous case, which would otherwise let the
        // unowned cat pass as owned.
        engine::Prefs::DeleteAll();
        if (c.ownCat)
            PreferenceKeys::SetMemberFlag(PolymorphSkin::Cat, PreferenceKeys::kIsUnlocked);
        engine::Prefs::SetInt(PreferenceKeys::PrefsCurrentPolymorphSkin, c.stored);
        engine::GameObject& enemyObject = engine::Instantiate(striker->gameObject());
        enemyObject.SetActive(true);
        // A defeat may destroy the enemy, so it is held by a Ref that can be asked afterwards
        // whether the object is still there.
        const engine::Ref<StrikingEnemy> enemy(enemyObject.GetComponent<StrikingEnemy>());
        int defeated = 0;
        Frames(2);
        enemy->OnDefeated().Add([&defeated] { ++defeated; });
        const glm::vec3 at = enemyObject.transform().position();
        TheGunOf<PolymorphGun>().Shot(at + glm::vec3(0, 1.2f, 0));
        for (int frame = 0; frame < 120 && enemyObject.activeSelf(); ++frame)
            Frames(1);
        ASSERT_FALSE(enemyObject.activeSelf());
        engine::GameObject* figure = FirstOut(c.figure);
        ASSERT_NE(figure, nullptr);
        // The gift floats 1.5 above the enemy's position, while the cat stands level with it.
        EXPECT_NEAR(figure->transform().position().y - at.y, c.lift, 0.05f);
        // Hidden is not yet defeated: the event and the change of IsAlive both come with the end
        // of the second.
        EXPECT_EQ(defeated, 0);
        EXPECT_TRUE(enemy->IsAlive());
        RunSeconds(1.05);
        EXPECT_EQ(defeated, 1);
        EXPECT_TRUE(enemy.Get() == nullptr || !enemy->IsAlive());
        EXPECT_FALSE(figure->activeSelf());
        // A copy that outlived its defeat is removed at once, so that it is not in the way of the
        // next case.
        if (StrikingEnemy* left = enemy.Get())
            engine::DestroyImmediate(&left->gameObject());
    }
}

// A scene that lists no figure pools: the enemy is still hidden only for its second, then
// defeated, and the missing figure is logged.
class PolymorphGunWithoutFigures : public PolymorphGunOnStriker {
protected:
    // The text is spliced into a JSON list after other entries, so it must begin with a comma.
    std::string Pools() const override
    {
        return R"(, "data/pools/PolymorphShot.json", "data/pools/Firework.json", "data/pools/Bullet.json")";
    }
};

TEST_F(PolymorphGunWithoutFigures, TheEnemyIsStillDefeatedASecondLaterAndTheMissingFigureIsLogged)
{
    TheGunOf<PolymorphGun>().Shot(Chest());
    UntilHidden();
    ASSERT_FALSE(striker->gameObject().activeSelf());
    // The words are matched as they are logged, spelling included. No skin is stored by this test,
    // so the gift is the figure asked for.
    EXPECT_TRUE(engine::Log::Contains(engine::LogType::Error, "Threse is no pool with pooltag == Gift"));
    RunSeconds(1.05);
    EXPECT_EQ(defeats, 1);
    EXPECT_TRUE(striker.Get() == nullptr || !striker->IsAlive());
}

} // namespace
} // namespace game::testing
