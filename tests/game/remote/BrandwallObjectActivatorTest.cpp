/*
 * Loads a level with a BrandwallObjectActivator on a billboard and checks whether the billboard
 * stays active. The remote value is 1 in both rounds and only the advertising permission changes,
 * so the permission alone decides the result.
 */
#include <gtest/gtest.h>

#include "engine/scene/Objects.h"
#include "game/remote/RemoteFixture.h"

namespace game::testing {
namespace {

class Placement : public RemoteFixture {};

TEST_F(Placement, AnAdPlacementStaysShownOnlyWhileThePlacementsAreEnabled)
{
    for (const bool tracking : {true, false}) {
        // Installs a new publisher, so the value and the permission must be set after it.
        Restart();
        publisher->values.Set("Brandwall", 1);
        publisher->advertisingTracking = tracking;
        LoadConfigScene(R"({"type": "DDOL"}, {"type": "RemoteBrandwallConfig", "ConfigKey": "Brandwall"})");
        BecomeReady();
        AddScene("Level", R"({"objects": [{"name": "Billboard", "components": [{"type": "BrandwallObjectActivator"}]}]})");
        ASSERT_TRUE(engine::SceneManager::LoadSceneNow("Level"));
        Frames(1);
        const engine::GameObject* billboard = engine::SceneManager::GetActiveScene().GetRootGameObjects().front();
        EXPECT_EQ(billboard->activeSelf(), tracking);
    }
}

} // namespace
} // namespace game::testing
