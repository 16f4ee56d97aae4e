/*
 * Fires the black hole, polymorph and valentine guns at one target per table row and judges what
 * is left of that target eight seconds later. The row travels through the fixture: its JSON puts
 * the target in the scene, SetUp starts the fight and finds the target, Attack fires in the row's
 * way, and the test body picks its checks by the expected outcome. A second fixture covers pooled
 * shots: it brings a shot back early, sends it out again and watches it past the end time of its
 * first flight.
 */
#include <gtest/gtest.h>

#include <functional>

#include "SpecialGunFixture.h"
#include "game/enemies/Enemy.h"
#include "game/enemies/EnemyHealth.h"
#include "game/enemies/SimpleTelekinesingObject.h"
#include "game/player/BlackHoleGun.h"
#include "game/player/PolymorphGun.h"
#include "game/player/PolymorphShot.h"
#include "game/player/StraightShot.h"
#include "game/player/ValentineGun.h"

namespace game::testing {
namespace {

// The order is tied to kAttacks in CaseName, which is indexed by the numeric value, so a new entry
// must go into both at the same place.
enum class Attack { BlackHoleHeld, BlackHoleShot, Polymorph, Valentine };
enum class Outcome {
    Defeated,   // out of the fight, and nothing of it left hidden and alive
    Damaged,    // hurt where it stands, not hidden
    Swallowed,  // a prop, gone from sight
    Untouched,  // a prop, where it was
};

struct TargetCase {
    const char* name;
    const char* object; // the target at the point, in scene JSON
    // Decides which reference SetUp fills, enemy or prop. The other one stays empty, and Aimed
    // relies on that to tell the two kinds apart.
    bool isEnemy;
};

const TargetCase kStriker{"Striker", R"({"prefab": "prefabs/enemies/StrikingEnemy.json", "position": [0, 0, 8], "rotation": [0, 180, 0]})", true};
const TargetCase kShooter{"Shooter", R"({"prefab": "prefabs/enemies/ShootingEnemy.json", "position": [0, 0, 8], "rotation": [0, 180, 0]})", true};
const TargetCase kFat{"FatEnemy", R"({"prefab": "prefabs/enemies/FatEnemy.json", "position": [0, 0, 8], "rotation": [0, 180, 0]})", true};
const TargetCase kBoss{"ArenaBoss", R"({"prefab": "prefabs/arena/ArenaBoss.json", "position": [0, 0, 8], "rotation": [0, 180, 0]})", true};
// A wave boss tougher than the polymorph's damage.
const TargetCase kToughBoss{"ToughBoss", R"({"prefab": "prefabs/arena/ArenaBoss.json", "position": [0, 0, 8], "rotation": [0, 180, 0],
    "overrides": [{"type": "EnemyHealth", "fields": {"maxHealth": 5000}}]})", true};
const TargetCase kProp{"Box", R"({"prefab": "prefabs/enemies/props/TelekinesisBox.json", "position": [0, 0.4, 6]})", false};

struct Case {
    Attack attack;
    TargetCase target;
    Outcome outcome;
};

// Builds the readable part of the test name. BlackHoleShot has the value 1, so with kFat it gives
// "BlackHoleShotOnFatEnemy". GoogleTest needs these names to be unique within the suite and
// without spaces or punctuation, so the same attack and target cannot be listed twice.
std::string CaseName(const ::testing::TestParamInfo<Case>& info)
{
    static constexpr const char* kAttacks[] = {"BlackHoleHeld", "BlackHoleShot", "Polymorph", "Valentine"};
    return std::string(kAttacks[static_cast<int>(info.param.attack)]) + "On" + info.param.target.name;
}

class SpecialGunsOnTargets : public SpecialGunFixture, public ::testing::WithParamInterface<Case> {
protected:
    // The text starts with a comma so that the object can follow others in a JSON list.
    std::string PointTargets() const override { return std::string(", ") + GetParam().target.object; }

    void SetUp() override
    {
        SpecialGunFixture::SetUp();
        StartFight();
        if (GetParam().target.isEnemy) {
            enemy = engine::FindObjectOfType<Enemy>();
            ASSERT_NE(enemy.Get(), nullptr);
            // Counts the signals instead of setting a flag, so a defeat reported twice fails the
            // test just as a missing one does.
            enemy->OnDefeated().Add([this] { ++defeats; });
            // Taken before the attack as the baseline for the Damaged outcome.
            startHealth = enemy->EnemyHealth()->CurrentHealth();
        } else {
            prop = engine::FindObjectOfType<SimpleTelekinesingObject>();
            ASSERT_NE(prop.Get(), nullptr);
        }
        Frames(30); // a prop settles on the ground
    }

    // Gives the point to shoot at, read at the moment of the attack because the target may have
    // moved during the 30 settling frames. An enemy is aimed at 1.2 units above its origin, a prop
    // at its origin. The target found by SetUp must still exist.
    [[nodiscard]] glm::vec3 Aimed() const
    {
        if (const Enemy* alive = enemy.Get())
            return alive->transform().position() + glm::vec3(0, 1.2f, 0);
        return prop->transform().position();
    }

    void Attack()
    {
        switch (GetParam().attack) {
        // The method has the same name as the enum, but C++ skips functions when it looks up a
        // name before "::", so this still finds the enum.
        case Attack::BlackHoleHeld: {
            auto& gun = TheGunOf<BlackHoleGun>();
            Aim(gun, Aimed());
            Hold(gun, 20);
            // The release is part of the attack: the gun is held for 20 frames and then let go,
            // and the outcome is judged after that.
            gun.ResetGun();
            break;
        }
        case Attack::BlackHoleShot: TheGunOf<BlackHoleGun>().Shot(Aimed()); break;
        case Attack::Polymorph: TheGunOf<PolymorphGun>().Shot(Aimed()); break;
        case Attack::Valentine: TheGunOf<ValentineGun>().Shot(Aimed()); break;
        }
    }

    // True for the one state no gun may leave behind: an enemy that still lives but cannot be
    // seen. An enemy that was destroyed gives false, and so does one that is dead but inactive.
    [[nodiscard]] bool HiddenAndAlive() const
    {
        const Enemy* alive = enemy.Get();
        return alive != nullptr && alive->IsAlive() && !alive->gameObject().activeInHierarchy();
    }

    // Held through references and read with Get(), because an attack may remove the target before
    // the checks run.
    engine::Ref<Enemy> enemy;
    engine::Ref<SimpleTelekinesingObject> prop;
    float startHealth = 0.0f;
    int defeats = 0;
};

TEST_P(SpecialGunsOnTargets, EachSpecialGunDealsWithEachKindOfTargetAndLeavesNoEnemyHiddenAndAlive)
{
    Attack();
    // The outcome is judged at the end of this wait, so an enemy that is hidden for a while during
    // the attack and then defeated still passes.
    RunSeconds(8);
    switch (GetParam().outcome) {
    case Outcome::Defeated:
        EXPECT_EQ(defeats, 1);
        EXPECT_FALSE(HiddenAndAlive());
        break;
    case Outcome::Damaged:
        // Get() is checked first because the lines below go through the enemy; ASSERT leaves the
        // test here if it is gone.
        ASSERT_NE(enemy.Get(), nullptr);
        EXPECT_EQ(defeats, 0);
        EXPECT_TRUE(enemy->gameObject().activeInHierarchy()) << "never hidden while it lives";
        EXPECT_LT(enemy->EnemyHealth()->CurrentHealth(), startHealth);
        break;
    case Outcome::Swallowed: {
        ASSERT_NE(prop.Get(), nullptr);
        // The gun hides what it swallows; the shot's swallowing leaves it shrunk to nothing.
        const engine::GameObject* center = prop->Center();
        EXPECT_TRUE(!center->activeInHierarchy() || center->transform().localScale() == glm::vec3(0.0f));
        break;
    }
    case Outcome::Untouched:
        ASSERT_NE(prop.Get(), nullptr);
        EXPECT_TRUE(prop->Center()->activeInHierarchy());
        EXPECT_FALSE(prop->IsCollected());
        break;
    }
    // A logged error fails the case even when the target ended up as expected.
    for (const engine::Log::Entry& entry : engine::Log::Recent())
        EXPECT_NE(entry.type, engine::LogType::Error) << entry.message;
}

// The tough boss, with its 5000 health, is listed twice: the held black hole must still defeat it,
// while the polymorph may only hurt it. CaseName completes the test names, for example
// "PolymorphOnToughBoss".
INSTANTIATE_TEST_SUITE_P(
    Table, SpecialGunsOnTargets,
    ::testing::Values(Case{Attack::BlackHoleHeld, kStriker, Outcome::Defeated}, Case{Attack::BlackHoleHeld, kShooter, Outcome::Defeated},
                      Case{Attack::BlackHoleHeld, kFat, Outcome::Defeated}, Case{Attack::BlackHoleHeld, kBoss, Outcome::Defeated},
                      Case{Attack::BlackHoleHeld, kToughBoss, Outcome::Defeated}, Case{Attack::BlackHoleHeld, kProp, Outcome::Swallowed},
                      Case{Attack::BlackHoleShot, kStriker, Outcome::Defeated}, Case{Attack::BlackHoleShot, kShooter, Outcome::Defeated},
                      Case{Attack::BlackHoleShot, kFat, Outcome::Defeated}, Case{Attack::BlackHoleShot, kBoss, Outcome::Defeated}, Case{Attack::BlackHoleShot, kProp, Outcome::Swallowed},
                      Case{Attack::Polymorph, kStriker, Outcome::Defeated}, Case{Attack::Polymorph, kShooter, Outcome::Defeated},
                      Case{Attack::Polymorph, kFat, Outcome::Defeated}, Case{Attack::Polymorph, kBoss, Outcome::Defeated},
                      Case{Attack::Polymorph, kToughBoss, Outcome::Damaged}, Case{Attack::Polymorph, kProp, Outcome::Untouched},
                      Case{Attack::Valentine, kStriker, Outcome::Defeated}, Case{Attack::Valentine, kShooter, Outcome::Defeated},
                      Case{Attack::Valentine, kFat, Outcome::Defeated}, Case{Attack::Valentine, kBoss, Outcome::Defeated},
                      Case{Attack::Valentine, kProp, Outcome::Untouched}),
    CaseName);

// A shot that went back early, on an enemy, and was handed out again keeps flying past the end
// of the earlier flight: the earlier flight's timer has no hold on it.
class StaleShotReturns : public SpecialGunFixture {
protected:
    std::string PointTargets() const override { return std::string(", ") + kStriker.object; }
};

// Sends a shot into an enemy so that it returns early, fires again to get the same object back,
// and looks at it shortly after the first flight would have ended. A timer left over from the
// first flight would have switched it off by then.
TEST_F(StaleShotReturns, AShotHandedOutAgainOutlivesTheFlightItWasFirstGivenFor)
{
    struct ShotCase {
        const char* pool;
        std::function<Gun&()> gun;
        // Tells how long the shot may fly: the polymorph shot carries the time in its component,
        // the valentine shot takes it from a constant.
        std::function<float(engine::GameObject&)> flight;
    };
    const ShotCase cases[] = {
        {"PolymorphShot", []() -> Gun& { return TheGunOf<PolymorphGun>(); },
         [](engine::GameObject& shot) { return shot.GetComponent<PolymorphShot>()->DisableTime(); }},
        {"ValentineShot", []() -> Gun& { return TheGunOf<ValentineGun>(); },
         [](engine::GameObject&) { return StraightShot::kFlightSeconds; }},
    };
    StartFight();
    engine::GameObject& original = engine::FindObjectOfType<Enemy>()->gameObject();
    // The scene's striker serves as an inactive template, so it cannot stand in the way of the
    // shots.
    original.SetActive(false);
    for (const ShotCase& c : cases) {
        SCOPED_TRACE(c.pool);
        engine::GameObject& enemy = engine::Instantiate(original);
        // The template is switched off, so its copy is switched on explicitly.
        enemy.SetActive(true);
        const engine::Ref<engine::GameObject> copy(&enemy);
        Frames(2);
        Gun& gun = c.gun();
        gun.Shot(enemy.transform().position() + glm::vec3(0, 1.2f, 0));
        engine::GameObject* shot = Out(c.pool).front();
        const double launched = engine::Time::time();
        const float flight = c.flight(*shot);
        // The limit of 120 frames keeps a shot that does not return from hanging the test; the
        // ASSERT below then reports it.
        for (int frame = 0; frame < 120 && shot->activeSelf(); ++frame)
            Frames(1);
        ASSERT_FALSE(shot->activeSelf()) << "back at once on the enemy";
        // Aimed off to the side, so that the second flight does not also end early on the enemy.
        gun.Shot(gun.transform().position() + glm::vec3(-10, 0, 10));
        ASSERT_TRUE(shot->activeSelf()) << "the same copy again";
        // Waits until 0.2 s after the first flight's planned end. With a flight of 5 s and a
        // return after 0.5 s, the check comes at 5.2 s, while the second flight lasts until 5.5 s.
        // The check therefore needs more than 0.2 s between the two launches.
        RunSeconds(launched + flight + 0.2 - engine::Time::time());
        EXPECT_TRUE(shot->activeSelf());
        // The shot may already have removed the copy, so it is destroyed only if it is still
        // there.
        if (engine::GameObject* left = copy.Get())
            engine::DestroyImmediate(left);
    }
}

} // namespace
} // namespace game::testing
