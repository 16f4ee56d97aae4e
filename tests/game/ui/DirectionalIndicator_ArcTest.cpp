/*
 * Drives a slider with a DirectionalIndicator_Arc beside it and reads back the z rotation of the
 * pin the indicator turns. Load builds a scene with a chosen slider maximum and smoothing and
 * returns the indicator; a test then sets the slider, runs frames and compares degrees. The
 * rotation is applied during a frame, so Frames must come between SetValue and the reading.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>

#include <glm/gtc/quaternion.hpp>

#include "engine/scene/GameObject.h"
#include "engine/scene/Objects.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Slider.h"
#include "game/GameFixture.h"
#include "game/ui/DirectionalIndicator_Arc.h"

namespace game::testing {
namespace {

class DirectionalIndicatorArcTest : public GameFixture {
protected:
    DirectionalIndicator_Arc& Load(float maxValue, float smoothStep)
    {
        AddScene("Dial", R"({"objects": [{"name": "Frame", "components": [{"type": "UpdateManager"}]},
          {"name": "Dial", "components": [{"type": "Slider", "id": "bar", "minValue": -180, "maxValue": )" +
                             std::to_string(maxValue) + R"(}, {"type": "DirectionalIndicator_Arc", "rollBar": {"ref": "bar"},
             "pinContainer": {"ref": "pin"}, "step": 60, "smoothStep": )" + std::to_string(smoothStep) + R"(}],
           "children": [{"name": "Pin", "id": "pin"}]}]})");
        EXPECT_TRUE(engine::SceneManager::LoadSceneNow("Dial"));
        return *engine::FindObjectOfType<DirectionalIndicator_Arc>();
    }
    static float PinDegrees(const DirectionalIndicator_Arc& arc) { return glm::degrees(glm::eulerAngles(arc.pinContainer->localRotation()).z); }
};

TEST_F(DirectionalIndicatorArcTest, ThePointerTurnsByTheSlidersShareOfItsMaximumTimesTheStep)
{
    DirectionalIndicator_Arc& arc = Load(180.0f, 0.0f);
    // With a step of 60, 90 of 180 gives 0.5 * 60 = 30 degrees and -180 gives -60. Zero comes
    // last, so the pin has to turn back from -60.
    for (const auto& [value, degrees] : {std::pair{90.0f, 30.0f}, std::pair{-180.0f, -60.0f}, std::pair{0.0f, 0.0f}}) {
        arc.rollBar->SetValue(value);
        Frames(1);
        EXPECT_NEAR(PinDegrees(arc), degrees, 0.01f) << value;
    }
}

TEST_F(DirectionalIndicatorArcTest, ASmoothedPointerClosesInOnTheSliderAndASliderWithoutRangeLeavesItAlone)
{
    DirectionalIndicator_Arc& smooth = Load(180.0f, 6.0f);
    smooth.rollBar->SetValue(180.0f);
    Frames(1);
    EXPECT_GT(PinDegrees(smooth), 0.0f);
    // The target is 60 degrees; staying under 10 after one frame shows that the pin does not jump
    // there.
    EXPECT_LT(PinDegrees(smooth), 10.0f);
    Frames(120);
    EXPECT_NEAR(PinDegrees(smooth), 60.0f, 0.5f);

    // A maximum of 0 leaves no share to compute, so the pin has to keep its rotation of 0.
    DirectionalIndicator_Arc& flat = Load(0.0f, 0.0f);
    Frames(2);
    EXPECT_FLOAT_EQ(PinDegrees(flat), 0.0f);
}

} // namespace
} // namespace game::testing
