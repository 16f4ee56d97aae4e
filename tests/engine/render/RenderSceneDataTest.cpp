/*
 * Loads one scene from JSON and checks that a light, a trail, a lightning bolt and a billboard
 * come out with the values written there. Loading must log nothing, and the components are then
 * reached through the scene's root objects or, for the light, through Light::Sun().
 */
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/render/Billboard.h"
#include "engine/render/Light.h"
#include "engine/render/LightningBoltPath.h"
#include "engine/render/TrailRenderer.h"
#include "engine/scene/SceneManager.h"
#include "support/EngineFixture.h"

namespace engine::testing {
namespace {

class RenderSceneDataTest : public EngineFixture {};

TEST_F(RenderSceneDataTest, LightsTrailsBoltsAndBillboardsReadTheirFieldsFromAScene)
{
    AddScene("Level", R"({"objects": [
        {"name": "Sun", "rotation": [50, -30, 0], "components": [{"type": "Light", "lightType": "Directional", "intensity": 0.8, "color": [1, 0.9, 0.8]}]},
        {"name": "Shot", "components": [{"type": "TrailRenderer", "emitting": false, "time": 0.3, "startWidth": 0.5, "startColor": [1, 0.5, 0, 1]}]},
        {"name": "Gun", "components": [{"type": "LightningBoltPath", "points": [{"ref": "muzzle"}, {"ref": "far"}], "width": 0.2}],
         "children": [{"name": "Muzzle", "id": "muzzle", "position": [0, 0, 1]}, {"name": "Far", "id": "far", "position": [0, 0, 30]}]},
        {"name": "Glow", "components": [{"type": "Billboard"}]}
    ]})");
    // Emptied just before loading, so the check afterwards covers messages from this load alone.
    Log::ClearRecent();
    ASSERT_TRUE(SceneManager::LoadSceneNow("Level"));
    EXPECT_TRUE(Log::Recent().empty());

    const Light* sun = Light::Sun();
    ASSERT_NE(sun, nullptr);
    EXPECT_FLOAT_EQ(sun->intensity(), 0.8f);
    // The scene gives three colour numbers; the missing alpha is read as 1.
    EXPECT_EQ(sun->color(), (Color{1, 0.9f, 0.8f, 1}));

    // Roots are indexed in the order written: Sun 0, Shot 1, Gun 2, Glow 3. Muzzle and Far are
    // children of Gun and take no index, so inserting a root object in the JSON shifts the ones
    // after it.
    const auto roots = SceneManager::GetActiveScene().GetRootGameObjects();
    const TrailRenderer& trail = *roots[1]->GetComponent<TrailRenderer>();
    EXPECT_FALSE(trail.emitting());
    EXPECT_FLOAT_EQ(trail.time(), 0.3f);
    EXPECT_EQ(trail.startColor(), (Color{1, 0.5f, 0, 1}));

    const LightningBoltPath& bolt = *roots[2]->GetComponent<LightningBoltPath>();
    ASSERT_EQ(bolt.count(), 2);
    // The references match the "id" fields, not the names, and reach children written after the
    // component that uses them. Gun sets no position, so Far's local z of 30 is also its world z.
    EXPECT_EQ(bolt.Positions().back(), glm::vec3(0, 0, 30));
    EXPECT_NE(roots[3]->GetComponent<Billboard>(), nullptr);
}

} // namespace
} // namespace engine::testing
