/*
 * Checks how the overlays drawn over the game share the pointer and the back key with it while an
 * ad is up. The fixture installs a simulated ad network, steps frames until an ad is showing, and
 * draws the overlays, which then offer the ad's close button. Tests send presses to the overlays
 * directly or through a PointerRouter, run frames, and read the outcome from the ad network or
 * from engine::Input. After the ad comes or goes, they draw again before asking the overlays about
 * blocking or buttons.
 */
#include "render/Overlays.h"

#include <memory>

#include <gtest/gtest.h>
#include <imgui.h>

#include "engine/input/Input.h"
#include "platform/Services.h"
#include "platform/ads/SimulatedAdMediation.h"
#include "render/PointerRouter.h"
#include "support/EngineFixture.h"

namespace render {
namespace {

constexpr glm::vec2 kScreen{540.0f, 960.0f};

// The real in-process ad network with a player to close its ads, drawn into a draw list of an
// ImGui context that has no renderer (drawing only builds vertex lists).
class OverlaysTest : public engine::testing::EngineFixture {
protected:
    void SetUp() override
    {
        EngineFixture::SetUp();
        engine::Input::Reset();
        ImGui::CreateContext();
        ImGuiIO& io = ImGui::GetIO();
        // Keeps ImGui from reading or writing a settings file, so no state passes from one run to
        // the next.
        io.IniFilename = nullptr;
        io.DisplaySize = ImVec2(kScreen.x, kScreen.y);
        io.DeltaTime = 1.0f / 60.0f;
        unsigned char* pixels = nullptr;
        int width = 0;
        int height = 0;
        // Fetching the pixels builds the font atlas, which text drawing needs and which a renderer
        // would normally ask for; the pixels themselves are not used.
        io.Fonts->GetTexDataAsRGBA32(&pixels, &width, &height);
        platform::AdSettings settings;
        // Short enough for the ten frames in ShowInterstitial to finish the load.
        settings.interstitial.loadSeconds = 0.1;
        settings.interstitial.showSeconds = 1.0;
        settings.rewardedVideo.reloadSeconds = 100;
        ads_ = &platform::Services::Install<platform::SimulatedAdMediation>(settings, false);
    }

    // Undoes SetUp in reverse order; ads_ must not be used once the services are uninstalled.
    void TearDown() override
    {
        platform::Services::UninstallAll();
        ImGui::DestroyContext();
        engine::Input::Reset();
        EngineFixture::TearDown();
    }

    void ShowInterstitial()
    {
        ads_->LoadInterstitial();
        Frames(10);
        ASSERT_TRUE(ads_->IsInterstitialReady());
        ads_->ShowInterstitial();
        Frames(2);
        ASSERT_TRUE(ads_->CurrentAd().has_value());
    }

    // The overlays have to draw between NewFrame and EndFrame, as NewFrame starts the foreground
    // list afresh. ImGui::Render is not called because no test looks at the vertices.
    void Draw()
    {
        ImGui::NewFrame();
        overlays_.Draw(*ImGui::GetForegroundDrawList(), ImGui::GetFont(), kScreen);
        ImGui::EndFrame();
    }

    static glm::vec2 Centre(const Overlays::Button& button) { return (button.min + button.max) * 0.5f; }

    platform::SimulatedAdMediation* ads_ = nullptr;
    Overlays overlays_;
};

TEST_F(OverlaysTest, AnAdWaitsForThePlayerAndItsCloseButtonClosesIt)
{
    ShowInterstitial();
    Frames(120); // well past its countdown: in the window, ads do not end by themselves
    ASSERT_TRUE(ads_->CurrentAd().has_value());
    Draw();
    EXPECT_TRUE(overlays_.blocking());
    ASSERT_EQ(overlays_.buttons().size(), 1u);
    const glm::vec2 close = Centre(overlays_.buttons()[0]);
    // Both halves of the click report true, meaning the overlays took them; the ad itself is only
    // checked after the next frames.
    EXPECT_TRUE(overlays_.OnPointer(true, close));
    EXPECT_TRUE(overlays_.OnPointer(false, close));
    Frames(2);
    EXPECT_FALSE(ads_->CurrentAd().has_value());
    Draw();
    EXPECT_FALSE(overlays_.blocking());
    // The same point is no longer taken once the button is gone, so the press is left for the
    // game.
    EXPECT_FALSE(overlays_.OnPointer(true, close));
}

// The back key (Esc) closes the ad as its close button does, and with nothing up it is not
// taken here, so the window can quit on it.
TEST_F(OverlaysTest, TheBackKeyClosesTheAdFirstAndIsLeftAloneWithNothingUp)
{
    ShowInterstitial();
    Draw();
    EXPECT_TRUE(overlays_.Back());
    Frames(2);
    EXPECT_FALSE(ads_->CurrentAd().has_value());
    Draw();
    EXPECT_FALSE(overlays_.Back());
}

TEST_F(OverlaysTest, APressThatLeavesTheCloseButtonBeforeItsReleaseKeepsTheAd)
{
    ShowInterstitial();
    Draw();
    ASSERT_EQ(overlays_.buttons().size(), 1u);
    // Neither click below has both its ends on the button: the first starts there and is let go at
    // (270, 480), the second starts there and is let go on the button. The frames that follow give
    // a wrongly accepted close time to show.
    const glm::vec2 close = Centre(overlays_.buttons()[0]);
    (void)overlays_.OnPointer(true, close);
    (void)overlays_.OnPointer(false, kScreen * 0.5f);
    (void)overlays_.OnPointer(true, kScreen * 0.5f);
    (void)overlays_.OnPointer(false, close);
    Frames(2);
    EXPECT_TRUE(ads_->CurrentAd().has_value());
}

TEST_F(OverlaysTest, WithNothingOnTopTheMouseIsThePrimaryTouch)
{
    PointerRouter router(overlays_);
    Draw();
    router.Report(true, {100.0f, 200.0f}, kScreen.y);
    Frames(1);
    EXPECT_TRUE(engine::Input::touchBegan());
    EXPECT_TRUE(engine::Input::touchDown());
    EXPECT_EQ(engine::Input::touchPosition(), glm::vec2(100.0f, 200.0f));
    // The move and the release arrive before one frame, which must report the end of the touch at
    // the last position, not at (100, 200) where it began.
    router.Report(true, {120.0f, 210.0f}, kScreen.y);
    router.Report(false, {120.0f, 210.0f}, kScreen.y);
    Frames(1);
    EXPECT_TRUE(engine::Input::touchEnded());
    EXPECT_EQ(engine::Input::touchPosition(), glm::vec2(120.0f, 210.0f));
}

TEST_F(OverlaysTest, AnAdTakesThePointerAndEndsATouchTheGameWasHolding)
{
    PointerRouter router(overlays_);
    Draw();
    router.Report(true, {100.0f, 200.0f}, kScreen.y);
    Frames(1);
    ASSERT_TRUE(engine::Input::touchDown());

    ShowInterstitial();
    // The overlays must have drawn the ad before the next report, so that the pointer is theirs by
    // then.
    Draw();
    router.Report(true, {300.0f, 400.0f}, kScreen.y); // a drag while the ad is up
    Frames(1);
    // The pointer is still down, yet the game sees its touch end, so nothing in the game stays
    // held under the ad.
    EXPECT_TRUE(engine::Input::touchEnded());
    EXPECT_EQ(engine::Input::touchPosition(), glm::vec2(300.0f, 400.0f));
    router.Report(false, {300.0f, 400.0f}, kScreen.y);
    // A fresh press during the ad must not reach the game as a new touch.
    router.Report(true, {300.0f, 400.0f}, kScreen.y);
    Frames(1);
    EXPECT_FALSE(engine::Input::touchBegan());
    EXPECT_FALSE(engine::Input::touchDown());
}

} // namespace
} // namespace render
