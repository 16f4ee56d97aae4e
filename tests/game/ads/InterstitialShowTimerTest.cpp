/*
 * Checks the countdown panel on its own, by calling ShowTimer directly after a level load. Both
 * interstitial variants are set to ones that ask for nothing, so no controller starts a countdown
 * of its own.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/ads/InterstitialFixture.h"

namespace game::testing {
namespace {

const std::vector<RoutePoint> kRoute{{{0, 0, 8}, MoveTypeToNextPoint::Move, {{0, 0, 4}}}};

class CountdownTest : public InterstitialScene {};

TEST_F(CountdownTest, TheCountdownShowsTheWholeSecondsLeftFillsItsBarAndHidesAtTheEnd)
{
    LoadLevel("Control", "NoInterAfterControlPoint", kRoute);
    timer->ShowTimer();
    ASSERT_TRUE(timer->_continer->activeSelf());
    std::vector<std::string> texts;
    float lastFill = 0.0f;
    bool fillGrows = true;
    while (timer->_continer->activeSelf() && texts.size() < 1000) {
        const std::string text = timer->_timerText->text();
        // Keeps a text only when it changes, so some 180 frames shrink to three entries.
        if (texts.empty() || texts.back() != text)
            texts.push_back(text);
        fillGrows = fillGrows && timer->_progressBar->fillAmount() >= lastFill;
        lastFill = timer->_progressBar->fillAmount();
        Frames(1);
    }
    // Seconds are rounded up: with 2.5 s left the text is still 3, and 0 is not seen before the
    // panel hides.
    EXPECT_EQ(texts, (std::vector<std::string>{"3", "2", "1"}));
    EXPECT_TRUE(fillGrows);
    // The last reading comes from the final visible frame, just short of full; one frame of 180
    // adds about 0.006.
    EXPECT_NEAR(lastFill, 1.0f, 0.02f);
    EXPECT_FALSE(timer->IsCounting());
}

TEST_F(CountdownTest, NoCountdownWhileTheAdManagerCouldShowNoInterstitial)
{
    LoadLevel("Control", "NoInterAfterControlPoint", kRoute);
    // Set after the load, because LoadLevel asserts that an interstitial is ready.
    ads->SetInterstitialReady(false);
    timer->ShowTimer();
    EXPECT_FALSE(timer->_continer->activeSelf());
    EXPECT_FALSE(timer->IsCounting());
}

} // namespace
} // namespace game::testing
