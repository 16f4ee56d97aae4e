/*
 * Loads a scene from JSON text and checks that it yields an InGameAdPlacement whose placementName
 * comes from the scene file and whose IsShown follows the active state of its game object.
 */
#include "platform/ads/InGameAdPlacement.h"

#include <gtest/gtest.h>

#include "engine/scene/GameObject.h"
#include "engine/scene/Objects.h"
#include "support/EngineFixture.h"

namespace platform {
namespace {

class InGameAdPlacementTest : public engine::testing::EngineFixture {};

TEST_F(InGameAdPlacementTest, APlacementIsAnOrdinarySceneObjectNamedInTheSceneFile)
{
    AddScene("Level", R"({"objects": [{"name": "Billboard", "components": [{"type": "InGameAdPlacement", "placementName": "Arena_North"}]}]})");
    ASSERT_TRUE(engine::SceneManager::LoadSceneNow("Level"));
    InGameAdPlacement* placement = engine::FindObjectOfType<InGameAdPlacement>();
    // ASSERT ends the test here if nothing was found, before the pointer is used.
    ASSERT_NE(placement, nullptr);
    EXPECT_EQ(placement->placementName, "Arena_North");
    EXPECT_TRUE(placement->IsShown());
    placement->gameObject().SetActive(false);
    EXPECT_FALSE(placement->IsShown());
}

} // namespace
} // namespace platform
