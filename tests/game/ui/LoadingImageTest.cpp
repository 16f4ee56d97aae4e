/*
 * Checks that the loading picture turns back by ten degrees every 0.2 s of real time, also at time
 * scale 0, and stops when its object is inactive. The frames are counted in twelves, one step
 * each.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Time.h"
#include "engine/math/Math.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Objects.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Transform.h"
#include "game/GameFixture.h"
#include "game/ui/LoadingImage.h"

namespace game::testing {
namespace {

using LoadingImageTest = GameFixture;

float TurnedDegrees()
{
    const engine::Transform& turned = engine::FindObjectOfType<LoadingImage>(true)->transform();
    return engine::EulerAngles(turned.localRotation()).z;
}

TEST_F(LoadingImageTest, ItTurnsBackwardsATenthEveryStepOfRealTimeAlsoWhilePaused)
{
    AddScene("Loading", R"({"objects": [{"name": "Picture", "components": [{"type": "RectTransform"}, {"type": "LoadingImage"}]}]})");
    ASSERT_TRUE(engine::SceneManager::LoadSceneNow("Loading"));
    Frames(1);
    EXPECT_NEAR(TurnedDegrees(), 350.0f, 0.01f) << "the first step comes at once";
    engine::Time::SetTimeScale(0.0f);
    Frames(12);
    EXPECT_NEAR(TurnedDegrees(), 340.0f, 0.01f) << "0.2 s of real time with the game paused";
    engine::Time::SetTimeScale(1.0f);
    // One step at once, one while paused and these 34 make 36 steps of 10 degrees, a full turn.
    Frames(12 * 34);
    // After a full turn rounding may give 359.99 or 0.01. Shifting by half a degree before the
    // modulo brings both close to 0.5, so one comparison covers them.
    EXPECT_NEAR(std::fmod(TurnedDegrees() + 0.5f, 360.0f), 0.5f, 0.05f) << "a full turn in 36 steps";

    engine::FindObjectOfType<LoadingImage>(true)->gameObject().SetActive(false);
    Frames(24);
    EXPECT_NEAR(std::fmod(TurnedDegrees() + 0.5f, 360.0f), 0.5f, 0.05f) << "it stands still while disabled";
}

} // namespace
} // namespace game::testing
