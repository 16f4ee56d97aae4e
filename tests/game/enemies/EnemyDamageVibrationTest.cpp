/*
 * Raises the events of an enemy's receivers by hand and records the vibration pulses that follow.
 * Continuous effects share one pulse until an effect ends, while grabs, throws and bursts each
 * give their own.
 */
#include <gtest/gtest.h>

#include "EnemyFixture.h"
#include "game/enemies/EnemyDamageVibration.h"

namespace game::testing {
namespace {

class DamageVibration : public EnemyFixture {
protected:
    void SetUp() override
    {
        EnemyFixture::SetUp();
        // Must come after the base SetUp, which resets the hooks and would drop this one.
        EnemyFeedback::hooks().vibrate = [this](int milliseconds) { pulses.push_back(milliseconds); };
        EnemyHealth& health = MakeEnemy(1000);
        EnemyDamageVibration& vibration = health.gameObject().AddComponent<EnemyDamageVibration>();
        vibration.firing = receivers.firing;
        vibration.lightning = receivers.lightning;
        vibration.poisioning = receivers.poisioning;
        vibration.freezing = receivers.freezing;
        vibration.telekinesing = receivers.telekinesing;
        vibration.inflating = receivers.inflating;
        Frames(1);
    }
    std::vector<int> pulses;
};

TEST_F(DamageVibration, AContinuousEffectPulsesOnceAndTheNextPulseWaitsForAnyEffectToEnd)
{
    for (int step = 0; step < 5; ++step) {
        receivers.firing->damagedByEffect.Raise(1);
        receivers.poisioning->damagedByEffect.Raise(1);
    }
    EXPECT_EQ(pulses, std::vector<int>{50}) << "two effects at once give one pulse";
    // The end of the poison allows a new pulse although the fire never stopped. The next fire step
    // uses it up, so the one after adds nothing and two pulses remain.
    receivers.poisioning->stopEffect.Raise();
    receivers.firing->damagedByEffect.Raise(1);
    receivers.firing->damagedByEffect.Raise(1);
    EXPECT_EQ(pulses, (std::vector<int>{50, 50}));
}

TEST_F(DamageVibration, GrabsThrowsAndBurstsPulseEveryTime)
{
    receivers.telekinesing->collectedEvent.Raise();
    receivers.telekinesing->launchEvent.Raise();
    receivers.telekinesing->collectedEvent.Raise();
    receivers.inflating->inflated.Raise(2);
    EXPECT_EQ(pulses, (std::vector<int>{50, 50, 50, 50}));
}

} // namespace
} // namespace game::testing
