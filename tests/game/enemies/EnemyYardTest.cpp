/*
 * Loads the shipped EnemyYard scene and lets it play for five seconds, then inspects the result.
 * No error or exception may be logged, the ragdolls must stand on the floor, and the dropped boxes
 * must have hurt an enemy and set off the barrel.
 */
#include <gtest/gtest.h>

#include "engine/scene/Objects.h"
#include "game/GameFixture.h"
#include "game/enemies/Enemy.h"
#include "game/enemies/EnemyHealth.h"
#include "game/enemies/ExplosiveBarrel.h"
#include "game/enemies/Ragdoll.h"
#include "game/player/PlayerHealth.h"

namespace game::testing {
namespace {

using EnemyYard = GameFixture;

TEST_F(EnemyYard, TheShippedYardStandsItsEnemiesOnTheFloorAndPlaysWithoutAnError)
{
    // An assertion, since nothing below means anything without the scene.
    ASSERT_TRUE(engine::SceneManager::LoadSceneNow("EnemyYard"));
    Frames(300);
    // Warnings are let through; only errors and exceptions fail the test.
    for (const engine::Log::Entry& entry : engine::Log::Recent())
        EXPECT_TRUE(entry.type != engine::LogType::Error && entry.type != engine::LogType::Exception) << entry.message;

    ASSERT_EQ(engine::FindObjectsOfType<Enemy>().size(), 6u);
    for (Ragdoll* ragdoll : engine::FindObjectsOfType<Ragdoll>()) {
        EXPECT_FALSE(ragdoll->IsRagdollActive());
        EXPECT_NEAR(ragdoll->animatorParent->transform().position().y, 0.0f, 1e-4f);
        // The animator's root alone could rest at floor height with a collapsed body, so the hips
        // must be above it too.
        EXPECT_GT(ragdoll->hips->position().y, 0.3f) << ragdoll->animatorParent->name() << " stands";
    }
    EXPECT_NE(engine::FindObjectOfType<PlayerHealth>(), nullptr);

    int knockedDown = 0;
    for (EnemyHealth* health : engine::FindObjectsOfType<EnemyHealth>())
        knockedDown += health->CurrentHealth() < health->MaxHealth() ? 1 : 0;
    EXPECT_GE(knockedDown, 1) << "the box dropped on the striker";
    int barrels = 0;
    // The search includes inactive objects because an exploded barrel deactivates itself and would
    // otherwise be missed.
    for (ExplosiveBarrel* barrel : engine::FindObjectsOfType<ExplosiveBarrel>(true)) {
        // Objects with this component under another name are passed over, so the final count
        // covers the yard's own barrel only.
        if (barrel->gameObject().name() != "ExplosiveBarrel")
            continue;
        ++barrels;
        EXPECT_TRUE(barrel->IsExploded()) << "the box dropped on the barrel set it off";
        EXPECT_FALSE(barrel->gameObject().activeSelf());
    }
    EXPECT_EQ(barrels, 1);
}

} // namespace
} // namespace game::testing
