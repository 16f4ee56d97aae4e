/*
 * Checks that fire and lightning decorations switch their effect object on when hit, and that a
 * new hit restarts the effect time instead of letting the first one run out.
 */
#include <gtest/gtest.h>

#include "PropsFixture.h"
#include "game/enemies/SimpleFiringObject.h"
#include "game/enemies/SimpleLightningObject.h"

namespace game::testing {
namespace {

using ShowOnlyProps = PropsFixture;

TEST_F(ShowOnlyProps, FlamesAndSparksShowUntilTheEffectTimeAfterTheLastHit)
{
    SimpleFiringObject& burning = Spawn<SimpleFiringObject>("prefabs/enemies/props/BurningDecoration.json", {-2, 0, 3});
    SimpleLightningObject& sparking = Spawn<SimpleLightningObject>("prefabs/enemies/props/SparkingDecoration.json", {2, 0, 3});
    engine::GameObject& flames = *burning.fireEffect.Get();
    engine::GameObject& sparks = *sparking.lightningEffect.Get();
    EXPECT_FALSE(flames.activeSelf());

    burning.Fire(10, 1.0f);
    sparking.Conduct(10, 1.0f);
    // With hits at 0 and 0.5 s and an effect time of 1 s, the first hit alone would end at 1.0 s.
    // The effects still show at 1.4 s and are gone at 1.6 s, so the end lies at 1.5 s.
    Seconds(0.5f);
    burning.Fire(10, 1.0f);
    sparking.Conduct(10, 1.0f);
    Seconds(0.9f);
    EXPECT_TRUE(flames.activeSelf());
    EXPECT_TRUE(sparks.activeSelf());
    Seconds(0.2f);
    EXPECT_FALSE(flames.activeSelf());
    EXPECT_FALSE(sparks.activeSelf());
    EXPECT_EQ(burning.Center(), &burning.gameObject());
}

} // namespace
} // namespace game::testing
