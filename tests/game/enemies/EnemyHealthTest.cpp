/*
 * Checks how an enemy's health answers damage, death, inflation, knocks and telekinetic throws.
 * Most tests make an enemy, attach the journal with Watch(), then either call the health directly
 * or raise events on the test receivers and compare the journal with the expected order. Frames
 * are run only where timing or real physics matters; the other reactions are expected within the
 * call itself. Watch() has to come before the action, as the journal misses what was raised
 * earlier.
 */
#include <gtest/gtest.h>

#include "EnemyFixture.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/SphereCollider.h"
#include "engine/scene/Lifecycle.h"
#include "engine/scene/Objects.h"

namespace game::testing {
namespace {

using Health = EnemyFixture;

struct DamageCase {
    const char* name;
    int multiplierLevel;
    float maxHealth;
    // Dealt one after another, before the multiplier is applied; a negative value heals.
    std::vector<float> damages;
    float expectedHealth;
    int expectedDamagedEvents;
    bool expectedAlive;
};

TEST_F(Health, DamageIsScaledByTheMultiplierClampedToTheHealthRangeAndIgnoredOnceDead)
{
    // With multiplier 2, a hit of 3 leaves 10 - 6 = 4. The healing row goes 10, 6, 7 and then
    // stops at 10, with an event for each of its three calls. In the fifth row 30 - 10 leaves 20,
    // which the next 60 takes to 0. In the last row the first hit kills, so neither the later hit
    // nor the healing counts.
    const DamageCase cases[] = {
        {"multiplier 1", 0, 10, {3}, 7, 1, true},
        {"multiplier 2", 10, 10, {3}, 4, 1, true},
        {"a negative damage heals, never above the maximum", 0, 10, {4, -1, -100}, 10, 3, true},
        {"a knock-down's 10 at multiplier 2 costs 20", 10, 30, {10}, 10, 1, true},
        {"a failed stand-up's maxHealth at multiplier 2 always kills", 10, 30, {5, 30}, 0, 2, false},
        {"damage to a dead enemy raises nothing", 0, 3, {5, 1, -10}, 0, 1, false},
    };
    for (const DamageCase& c : cases) {
        SCOPED_TRACE(c.name);
        UseDamageMultiplier(c.multiplierLevel);
        EnemyHealth& health = MakeEnemy(c.maxHealth);
        int damaged = 0;
        health.OnDamaged.Add([&damaged] { ++damaged; });
        for (float damage : c.damages)
            health.TakeDamage(damage);
        EXPECT_FLOAT_EQ(health.CurrentHealth(), c.expectedHealth);
        EXPECT_EQ(damaged, c.expectedDamagedEvents);
        EXPECT_EQ(health.IsAlive(), c.expectedAlive);
        // The listener refers to a counter that lives for one pass, so the enemy must be gone
        // before the pass ends.
        engine::DestroyImmediate(&health.gameObject());
    }
}

TEST_F(Health, TheFinalBlowRaisesOnDamagedThenPreparesTheFourReceiversThenRaisesOnDefeatedOnce)
{
    EnemyHealth& health = MakeEnemy(3);
    Watch(health);
    // A behaviour that hits once more while it hears of the damage must not make the enemy die twice.
    bool hitAgain = false;
    health.OnDamaged.Add([&health, &hitAgain] {
        // std::exchange returns the old value, so only the first event hits again; without that
        // the listener would call itself without end.
        if (!std::exchange(hitAgain, true))
            health.TakeDamage(1);
    });
    health.TakeDamage(5);
    // The second "damaged" comes from the hit inside the listener. It arrives before the receivers
    // are prepared, and even so the preparation and "defeated" follow once.
    EXPECT_EQ(journal, (std::vector<std::string>{"damaged", "damaged", "fire prepared", "lightning prepared", "poison prepared", "ice prepared", "defeated"}));
    EXPECT_FALSE(health.IsAlive());
    EXPECT_EQ(health.CurrentHealth(), 0.0f);
}

TEST_F(Health, DeathByInflationEmptiesTheHealthWithoutOnDefeatedAndCountsOnce)
{
    EnemyHealth& health = MakeEnemy(50);
    Watch(health);
    receivers.inflating->inflated.Raise(3.0f);
    // There is no "defeated" entry, since a burst reports its end through OnInflated with the
    // delay.
    EXPECT_EQ(journal, (std::vector<std::string>{"damaged", "inflated 3"}));
    EXPECT_FALSE(health.IsAlive());
    EXPECT_EQ(health.CurrentHealth(), 0.0f);

    health.DeathOnInflated(5.0f); // charmed after bursting: no second death to schedule
    health.TakeDamage(100);
    EXPECT_EQ(journal.size(), 2u);
}

TEST_F(Health, EffectDamageReachesTheHealthFromEveryReceiverAndEveryEndIsPassedOn)
{
    EnemyHealth& health = MakeEnemy(100);
    Watch(health);
    for (TestDamageReceiver* receiver : {receivers.firing, receivers.lightning, receivers.poisioning, receivers.freezing})
        receiver->damagedByEffect.Raise(2.5f);
    receivers.freezing->stopEffect.Raise();
    // Four receivers at 2.5 each take 10 from the 100.
    EXPECT_FLOAT_EQ(health.CurrentHealth(), 90.0f);
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "damaged"), 4);
    EXPECT_EQ(journal.back(), "stop damage");
}

struct KnockCase {
    const char* name;
    float otherSpeed;
    bool withBody;
    bool collected;
    bool knocked;
};

TEST_F(Health, OnlyABodyFasterThanTheThresholdKnocksTheEnemyDownAndNeverWhileItIsHeld)
{
    // The limit is strict: exactly 5 does nothing, 5.01 knocks the enemy down. The last two rows
    // are far above it and fail for other reasons, a missing body and a held enemy.
    const KnockCase cases[] = {
        {"exactly the threshold", 5.0f, true, false, false},
        {"slightly faster", 5.01f, true, false, true},
        {"a static collider", 50.0f, false, false, false},
        {"held by telekinesis", 50.0f, true, true, false},
    };
    engine::GameObject& stone = engine::GameObject::Create("Stone");
    engine::Rigidbody& stoneBody = stone.AddComponent<engine::Rigidbody>();
    engine::Collider& stoneCollider = stone.AddComponent<engine::SphereCollider>();
    // Parked away from the enemy and made kinematic below, so it never causes a real contact
    // beside the ones sent by hand.
    stone.transform().SetPosition({10, 5, 10});
    stoneBody.SetKinematic(true);
    for (const KnockCase& c : cases) {
        SCOPED_TRACE(c.name);
        journal.clear();
        EnemyHealth& health = MakeEnemy(100);
        Watch(health);
        if (c.collected)
            receivers.telekinesing->Collect(nullptr, {});
        // Built by hand because simulated physics would hardly give a relative speed of exactly 5.
        engine::Collision collision;
        collision.collider = &stoneCollider;
        collision.thisCollider = health.GetComponent<engine::Collider>();
        collision.rigidbody = c.withBody ? &stoneBody : nullptr;
        collision.relativeVelocity = {0, 0, c.otherSpeed};
        engine::Lifecycle::SendCollisionEnter(health.gameObject(), collision);
        if (c.knocked) {
            // All three entries arrive within the call, with the damage first. The knock costs 10
            // of the 100 health.
            EXPECT_EQ(journal, (std::vector<std::string>{"damaged", "collision", "normalized"}));
            EXPECT_FLOAT_EQ(health.CurrentHealth(), 90.0f);
        } else {
            // Counts "collision" entries instead of asking for an empty journal, because holding
            // the enemy can leave an entry of its own.
            EXPECT_EQ(std::count(journal.begin(), journal.end(), "collision"), 0);
            EXPECT_FLOAT_EQ(health.CurrentHealth(), 100.0f);
        }
        engine::DestroyImmediate(&health.gameObject());
    }
}

TEST_F(Health, ABoxThrownHardAtTheEnemyKnocksItDownWhileOneRollingSlowlyDoesNot)
{
    for (const float speed : {12.0f, 3.0f}) {
        SCOPED_TRACE(speed);
        journal.clear();
        EnemyHealth& health = MakeEnemy(100);
        Watch(health);
        engine::GameObject& box = engine::GameObject::Create("Box");
        box.SetActive(false);
        // The gap is 3 less half the box (0.25) and the capsule's radius (0.4), so 2.35. At speed
        // 3 that takes about 0.8 s, so within the 90 frames (1.5 s) the slow box arrives too, and
        // its missing knock is a matter of speed.
        box.transform().SetPosition({0, 1, -3});
        box.AddComponent<engine::BoxCollider>().size = {0.5f, 0.5f, 0.5f};
        engine::Rigidbody& body = box.AddComponent<engine::Rigidbody>();
        // Without gravity the box keeps its height and speed until it hits.
        body.SetUseGravity(false);
        box.SetActive(true);
        body.SetVelocity({0, 0, speed});
        Frames(90);
        EXPECT_EQ(std::count(journal.begin(), journal.end(), "collision"), speed > 5.0f ? 1 : 0);
        engine::DestroyImmediate(&health.gameObject());
        engine::DestroyImmediate(&box);
    }
}

TEST_F(Health, AThrowCostsAQuarterOfTheHealthAfterAQuarterOfTheRecoveryAndReleasesTheHold)
{
    // A recovery of 2 s puts the damage at 2 / 4 = 0.5 s after the throw, and a quarter of 40
    // health makes it 10.
    EnemyHealth& health = MakeEnemy(40, {0, 1, 0}, 2.0f);
    Watch(health);
    receivers.telekinesing->Collect(nullptr, {});
    EXPECT_TRUE(health.IsCollected());
    EXPECT_EQ(journal, (std::vector<std::string>{"collected"}));
    receivers.telekinesing->Launch({0, 5, 0});

    Frames(29); // 0.48 s
    EXPECT_FLOAT_EQ(health.CurrentHealth(), 40.0f);
    Frames(2); // past 0.5 s
    EXPECT_FLOAT_EQ(health.CurrentHealth(), 30.0f);
    EXPECT_EQ(journal.back(), "normalized");
    EXPECT_TRUE(health.IsCollected());
    // 131 frames in all. The hold must last beyond the 2 s of recovery and end by frame 136, about
    // 2.27 s after the throw.
    Frames(100); // 2.2 s after the throw
    EXPECT_TRUE(health.IsCollected());
    Frames(5);
    EXPECT_FALSE(health.IsCollected());
    EXPECT_FALSE(receivers.telekinesing->IsCollected());
}

TEST_F(Health, TheStepsOfAThrowStillReachADeadEnemyAndNothingReachesARemovedOne)
{
    EnemyHealth& dead = MakeEnemy(10, {-3, 1, 0});
    Watch(dead);
    receivers.telekinesing->Collect(nullptr, {});
    receivers.telekinesing->Launch({});
    // The next MakeEnemy() replaces `receivers`, so this pointer is kept for the check at the end.
    TestTelekinesisReceiver* deadReceiver = receivers.telekinesing;
    dead.TakeDamage(50);
    // Drops the entries of the throw and the death, leaving just what the delayed steps add.
    journal.clear();

    EnemyHealth& removed = MakeEnemy(10, {3, 1, 0});
    receivers.telekinesing->Collect(nullptr, {});
    receivers.telekinesing->Launch({});
    // Removed with its throw still under way, so the delayed steps come due when their enemy no
    // longer exists.
    engine::Destroy(&removed.gameObject());

    // Two seconds, well past the recovery of 1 s, so the steps of both throws have had time to
    // come due.
    Frames(120);
    EXPECT_EQ(journal, (std::vector<std::string>{"normalized"})) << "the damage is ignored, the stand-up notice comes";
    EXPECT_FALSE(dead.IsCollected());
    EXPECT_FALSE(deadReceiver->IsCollected());
}

TEST_F(Health, ABadMaximumIsLoggedAndCountsAsOne)
{
    EnemyHealth& health = MakeEnemy(-4);
    EXPECT_TRUE(engine::Log::Contains(engine::LogType::Error, "EnemyHealth on 'Enemy' has a maxHealth of -4; it counts as 1"));
    EXPECT_EQ(health.CurrentHealth(), 1.0f);
    // Half a point off a maximum of 1 leaves 0.5, so the corrected value works as a normal health.
    health.TakeDamage(0.5f);
    EXPECT_FLOAT_EQ(health.CurrentHealth(), 0.5f);
}

} // namespace
} // namespace game::testing
