/*
 * Checks render state that belongs to a scene: its environment settings, which light counts as the
 * sun, and how a billboard turns. The tests build objects from scene JSON or by hand, then read
 * the outcome through static lookups or transforms. The settings and sun tests see changes at
 * once, while the billboard test runs a frame first, because the sign turns as part of the frame.
 */
#include <gtest/gtest.h>

#include "engine/render/Billboard.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/RenderSettings.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "support/EngineFixture.h"

namespace engine::testing {
namespace {

class RenderSettingsTest : public EngineFixture {};

TEST_F(RenderSettingsTest, EachSceneBringsItsOwnEnvironmentAndChangesDoNotOutliveIt)
{
    // fogColor lists three numbers and ambientGroundColor four; a missing alpha is read as 1, as
    // the comparison below expects.
    AddScene("Forest", R"({"objects": [{"name": "Environment", "components": [
        {"type": "RenderSettings", "fog": true, "fogColor": [0.1, 0.2, 0.3], "ambientSkyColor": [1, 1, 1], "ambientGroundColor": [0, 0, 0, 1]}]}]})");
    AddScene("Plain", R"({"objects": []})");
    ASSERT_TRUE(SceneManager::LoadSceneNow("Forest"));
    EXPECT_TRUE(RenderSettings::Current().fog());
    EXPECT_EQ(RenderSettings::Current().fogColor(), (Color{0.1f, 0.2f, 0.3f, 1}));
    RenderSettings::Current().SetFogColor(Color::red);

    // Loading the same scene again must bring back the JSON colour, so the red set above must not
    // reach anything that outlives the scene.
    ASSERT_TRUE(SceneManager::LoadSceneNow("Forest"));
    EXPECT_EQ(RenderSettings::Current().fogColor(), (Color{0.1f, 0.2f, 0.3f, 1}));

    ASSERT_TRUE(SceneManager::LoadSceneNow("Plain"));
    // Find is asked before Current, since using Current in a scene without settings leaves
    // settings that Find then returns.
    EXPECT_EQ(RenderSettings::Find(), nullptr);
    RenderSettings::Current().SetAmbientSkyColor(Color::blue);
    ASSERT_NE(RenderSettings::Find(), nullptr);
    EXPECT_EQ(RenderSettings::Find()->ambientSkyColor(), Color::blue);
    ASSERT_TRUE(SceneManager::LoadSceneNow("Plain"));
    EXPECT_EQ(RenderSettings::Find(), nullptr);
}

TEST_F(RenderSettingsTest, TheSunIsTheFirstLightFound)
{
    EXPECT_EQ(Light::Sun(), nullptr);
    GameObject& holder = GameObject::Create("Lights");
    // Hidden before its light is added, so the light created first is not the sun until the holder
    // is shown.
    holder.SetActive(false);
    holder.AddComponent<Light>();
    Light& second = GameObject::Create("Lamp").AddComponent<Light>();
    EXPECT_EQ(Light::Sun(), &second) << "a hidden light is not found";
    holder.SetActive(true);
    EXPECT_EQ(Light::Sun(), holder.GetComponent<Light>());

    // A negative intensity is held at 0.
    second.SetIntensity(-3);
    EXPECT_EQ(second.intensity(), 0.0f);
}

TEST_F(RenderSettingsTest, ABillboardTakesTheMainCamerasOrientationAfterTheUpdates)
{
    GameObject& eye = GameObject::Create("Eye");
    eye.SetTag(Camera::kMainCameraTag);
    eye.AddComponent<Camera>();
    eye.transform().SetRotation(Euler({10, 70, 0}));
    GameObject& sign = GameObject::Create("Sign");
    sign.AddComponent<Billboard>();
    Frames(1);
    EXPECT_LT(Angle(sign.transform().rotation(), eye.transform().rotation()), 0.01f);

    // A second, different turn shows that the sign keeps following the camera and did not just
    // take its rotation once.
    eye.transform().SetRotation(Euler({0, -40, 0}));
    Frames(1);
    EXPECT_LT(Angle(sign.transform().rotation(), eye.transform().rotation()), 0.01f);
}

} // namespace
} // namespace engine::testing
