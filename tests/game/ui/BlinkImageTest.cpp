/*
 * Checks the component that fades a picture out and back in over a set period. Load builds a scene
 * with a single picture, and the tests step frames and sample the alpha of its colour. A period of
 * zero or less must be reported and leave the picture opaque.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Objects.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Image.h"
#include "game/GameFixture.h"
#include "game/ui/BlinkImage.h"

namespace game::testing {
namespace {

class BlinkImageTest : public GameFixture {
protected:
    // The period is pasted into the JSON as it stands, so it has to be text that reads as a
    // number, such as "1.0".
    void Load(const std::string& period)
    {
        AddScene("Blink", R"({"objects": [{"name": "Picture", "components": [{"type": "RectTransform"}, {"type": "Image"},
            {"type": "BlinkImage", "blinkPeriod": )" + period + "}]}]}");
        ASSERT_TRUE(engine::SceneManager::LoadSceneNow("Blink"));
        Frames(1);
    }
    static float Alpha() { return engine::FindObjectOfType<engine::Image>(true)->color().a; }
};

TEST_F(BlinkImageTest, ThePictureFadesOutAndInOnceAPeriod)
{
    Load("1.0");
    float lowest = 1.0f;
    // 32 frames are about 0.53 s, slightly past half of the one-second period. Keeping the lowest
    // value spares the test from hitting the exact turning frame.
    for (int frame = 0; frame < 32; ++frame) {
        Frames(1);
        lowest = std::min(lowest, Alpha());
    }
    EXPECT_LT(lowest, 0.05f) << "transparent after half the period";
    float highest = 0.0f;
    for (int frame = 0; frame < 32; ++frame) {
        Frames(1);
        highest = std::max(highest, Alpha());
    }
    EXPECT_GT(highest, 0.95f) << "opaque again after the other half";
    // Some 80 frames have now run, about a third of a second into the second period, so the
    // picture is fading again.
    Frames(16);
    EXPECT_LT(Alpha(), 0.9f) << "and on it goes";
}

TEST_F(BlinkImageTest, APeriodThatIsNotPositiveLeavesThePictureAsItIs)
{
    for (const char* period : {"0", "-2"}) {
        // Without this the error logged for "0" would also satisfy the check for "-2".
        engine::Log::ClearRecent();
        Load(period);
        Frames(60);
        EXPECT_TRUE(engine::Log::Contains(engine::LogType::Error, "is not positive")) << period;
        EXPECT_FLOAT_EQ(Alpha(), 1.0f) << period;
    }
}

} // namespace
} // namespace game::testing
