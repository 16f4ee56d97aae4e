/*
 * Drives a Slider through its setters, through touches and through scene data. Most tests share
 * the slider built in SetUp, which runs from 0 to 200, and a listener that records each reported
 * value in order. This lets a test tell a stored value from a reported one. The touch positions
 * depend on where SetUp places the slider.
 */
#include <vector>

#include <gtest/gtest.h>

#include "UiFixture.h"
#include "engine/core/Log.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Slider.h"

namespace engine::testing {
namespace {

class SliderTest : public UiFixture {
protected:
    void SetUp() override
    {
        UiFixture::SetUp();
        GameObject& canvas = MakeCanvas("Canvas");
        // Covers x 40..1040 and y 100..160 on screen, so a tap at y 130 hits its middle.
        GameObject& object = MakeElement("Multiplier", canvas, {40, 100}, {1000, 60});
        object.AddComponent<Image>();
        slider = &object.AddComponent<Slider>();
        slider->SetRange(0, 200);
        // Added after SetRange, so the record holds only what the tests themselves cause.
        slider->onValueChanged().Add([this](float value) { changes.push_back(value); });
    }
    Slider* slider = nullptr;
    std::vector<float> changes;
};

TEST_F(SliderTest, TheValueStaysInsideTheSlidersOwnRangeAndChangesAreReported)
{
    slider->SetValue(150);
    slider->SetValue(260);
    slider->SetValue(-5);
    slider->SetValue(0); // no change, no report
    // Four calls give three reports: 260 is held to 200, -5 is held to 0, and the last 0 changes
    // nothing.
    EXPECT_EQ(changes, (std::vector<float>{150, 200, 0}));
    EXPECT_EQ(slider->maxValue(), 200);

    slider->SetValue(180);
    slider->SetMaxValue(100);
    EXPECT_EQ(slider->value(), 100) << "a narrower range pulls the value in";
    slider->SetWholeNumbers(true);
    // Rounded to the nearest whole number; cutting off the fraction would give 33.
    slider->SetValue(33.6f);
    EXPECT_EQ(slider->value(), 34);
    slider->SetValueWithoutNotify(10);
    // The silent change to 10 left no entry, so the last report is still 34.
    EXPECT_EQ(changes.back(), 34);
}

TEST_F(SliderTest, TouchingTheSliderSetsTheValueUnderTheFinger)
{
    // (290 - 40) / 1000 is 0.25, and a quarter of 200 is 50.
    Tap({290, 130}); // a quarter of the way along
    EXPECT_NEAR(slider->value(), 50, 1e-3f);
    // The same pixel is now 0.75 of the way from the right end, which gives 150.
    slider->SetDirection(SliderDirection::RightToLeft);
    Tap({290, 130});
    EXPECT_NEAR(slider->value(), 150, 1e-3f);
    slider->SetInteractable(false);
    // Halfway along would mean 100, so a value still at 150 shows that the touch was ignored.
    Tap({540, 130});
    EXPECT_NEAR(slider->value(), 150, 1e-3f);
}

TEST_F(SliderTest, TheFillStretchesFromTheStartToTheValue)
{
    AddScene("Bar", R"({"objects": [{"name": "Canvas", "components": [{"type": "RectTransform"}, {"type": "Canvas"}], "children": [
        {"name": "Bar", "id": "bar", "components": [{"type": "RectTransform", "sizeDelta": [400, 40]},
            {"type": "Slider", "minValue": 0, "maxValue": 4, "value": 9, "fillRect": {"ref": "fill"}}],
         "children": [{"name": "Fill", "id": "fill", "components": [{"type": "RectTransform", "sizeDelta": [0, 0]}]}]}]}]})");
    ASSERT_TRUE(SceneManager::LoadSceneNow("Bar"));
    Transform& canvas = SceneManager::GetActiveScene().GetRootGameObjects()[0]->transform();
    Slider& bar = *canvas.Find("Bar")->gameObject().GetComponent<Slider>();
    // The file asks for 9 with a maximum of 4: the value is pulled into the range and the error is
    // logged.
    EXPECT_EQ(bar.value(), 4);
    EXPECT_TRUE(Log::Contains(LogType::Error, "Slider on 'Bar': value 9"));

    // 1 out of 4 fills a quarter of the 400-wide bar, 100 units from its left end.
    bar.SetValue(1);
    const Rect shown = bar.fillRect()->screenRect();
    EXPECT_NEAR(shown.size.x, 100, 1e-2f);
    EXPECT_NEAR(shown.min.x, 340, 1e-2f); // the bar spans 340..740 on screen
}

} // namespace
} // namespace engine::testing
