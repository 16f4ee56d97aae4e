#include "app/WindowedRun.h"

#include <algorithm>
#include <chrono>
#include <iostream>

#include <fmt/format.h>

#include "engine/Engine.h"
#include "engine/core/Log.h"
#include "engine/scene/Objects.h"
#include "engine/scene/SceneManager.h"

#if SPELLHANDS_HAS_RENDER
#include "app/AutoplayRun.h"
#include "app/FramePacer.h"
#include "app/inspector/InspectorWindow.h"
#include "engine/core/Time.h"
#include "engine/scene/Objects.h"
#include "game/tutorial/TutorialHand_TapBlinkOnEnemy.h"
#include "engine/ui/Button.h"
#include "game/ui/GunButton.h"
#include "game/ui/GunButtonsHolder.h"
#include "game/ui/GunProgressWindow.h"
#include "platform/Services.h"
#include "render/FrontEnd.h"
#endif

namespace app {

namespace {

void TellHowToRunHeadless(const std::string& reason)
{
    std::cerr << "spellhands: cannot open the game window: " << reason << ".\n"
              << "To play without a window, run: spellhands --headless [--scene NAME] [--frames N]\n";
}

} // namespace

#if SPELLHANDS_HAS_RENDER

namespace {

// A frame longer than this (a stall, a dragged window) is counted as this long, so the game
// does not leap ahead.
constexpr double kLongestFrameSeconds = 0.1;
// With the bot playing, the picture is taken this far into its first attack.
constexpr int kScreenshotHeldFrames = 30;

// A gun the bot only taps (the push guns, a gun the tap hint keeps it tapping with) never makes
// a held attack: its picture is taken a second after the last of a run of taps, when the bot
// taps on and its shots fly and land one after the other (the stone's drop takes most of a
// second). A hold ends the run; the guns the bot holds tap fewer times first.
constexpr int kScreenshotTapsInARow = 6;
constexpr int kScreenshotAfterTapsFrames = 60;
struct TapRun {
    int taps = 0;
    int lastHeld = 0;
    int framesSinceLastTap = -1;
};
bool TapPictureDue(const bot::AutoplayBot& player, TapRun& run)
{
    if (run.framesSinceLastTap >= 0)
        return ++run.framesSinceLastTap == kScreenshotAfterTapsFrames;
    const int held = player.HeldFrames();
    if (held > 1)
        run.taps = 0;
    else if (held == 0 && run.lastHeld == 1 && ++run.taps == kScreenshotTapsInARow)
        run.framesSinceLastTap = 0;
    run.lastHeld = held;
    return false;
}
// Or this long after the win, when the finish window has counted up and the dial swings; the bot
// presses nothing before a second.
constexpr double kScreenshotAfterWinSeconds = 0.8;
// The tap hint's hand has followed its enemy for a few frames.
constexpr int kScreenshotHintFrames = 3;

bool TapHintShown()
{
    const auto* hint = engine::FindObjectOfType<game::TutorialHand_TapBlinkOnEnemy>();
    return hint != nullptr && hint->followEnemy.Get() != nullptr;
}
// Or the first frame the gun progress window is open and no ad covers it (the window opens
// under the finish window's video): the bot presses on in the next one.
bool GunProgressShown()
{
    const auto* window = engine::FindObjectOfType<game::GunProgressWindow>();
    return window != nullptr && window->IsOpen() && !platform::Services::Ads().CurrentAd().has_value();
}
// Or this long after the bot showed its newest gun in the shop, before it closes the shop.
constexpr double kScreenshotInShopSeconds = 0.3;
// Until the game sets its target frame rate.
constexpr int kDefaultFramesPerSecond = 60;

// Key 1 holds the first gun, 2 the second ... 0 the tenth, by a press on that gun's slider button.
void ChangeGunByKey(int digit)
{
    const auto gun = static_cast<game::GunType>(digit == 0 ? 9 : digit - 1);
    // Only while the slider shows: on the main screen and after the level the keys do nothing.
    const auto* slider = engine::FindObjectOfType<game::GunButtonsHolder>();
    const game::GunButton* button = slider != nullptr ? slider->ShownButtonOf(gun) : nullptr;
    if (button != nullptr)
        if (engine::Button* press = button->button.Get())
            press->Press();
}

// The rate asked for, else the one the game set (it does so when its first scene wakes).
int PacedRate(const CommandLine& line)
{
    if (line.fps)
        return *line.fps;
    const int target = engine::Time::targetFrameRate();
    return target > 0 ? target : kDefaultFramesPerSecond;
}

} // namespace

int RunWindowed(const CommandLine& line, const std::string& scene)
{
    render::FrontEndOptions options;
    const bool screenshot = line.screenshot.has_value();
    const bool autoplay = line.autoplayLevels.has_value();
    options.sound = !screenshot;
    // Screenshots take frames of 1/60 s as fast as they can; everything else keeps to the rate.
    const bool paced = !screenshot && line.fps.value_or(1) > 0;
    options.vsync = paced;
    options.mouseTouches = !autoplay;
    options.onDigitKey = ChangeGunByKey;
    inspector::InspectorWindow inspectorWindow;
    options.drawTool = [&inspectorWindow] { inspectorWindow.Draw(); };
    options.toolShown = line.inspector;
    std::string error;
    std::unique_ptr<render::FrontEnd> frontEnd = render::FrontEnd::Open(options, error);
    if (!frontEnd) {
        TellHowToRunHeadless(error);
        return kExitNoWindow;
    }
    std::unique_ptr<bot::AutoplayBot> player;
    AutoplayReport report;
    if (autoplay) {
        player = std::make_unique<bot::AutoplayBot>(AutoplayOptionsFrom(line));
        if (!player->Boot())
            return report.Finish(*player);
    } else {
        if (!engine::SceneManager::LoadSceneNow(scene))
            return 1;
    }

    using Clock = std::chrono::steady_clock;
    const int frames = line.frames.value_or(-1);
    Clock::time_point last = Clock::now();
    const Clock::time_point start = last;
    int shown = 0;
    bool saved = !screenshot;
    int hintFrames = 0;
    TapRun taps;
    FramePacer pacer(paced ? PacedRate(line) : 0);
    while (frames < 0 || shown < frames) {
        if (!frontEnd->PumpEvents())
            break;
        const Clock::time_point now = Clock::now();
        const double real = std::chrono::duration<double>(now - last).count();
        last = now;
        if (player)
            player->Act();
        engine::Engine::Frame(screenshot ? engine::Engine::kHeadlessFrameSeconds : std::min(real, kLongestFrameSeconds));
        ++shown;
        hintFrames = line.screenshotAtHint && TapHintShown() ? hintFrames + 1 : 0;
        const bool pictureDue = !autoplay                 ? shown == frames
                                : line.screenshotAfterWin ? player->SecondsSinceWin() >= kScreenshotAfterWinSeconds
                                : line.screenshotAtHint   ? hintFrames == kScreenshotHintFrames
                                : line.screenshotAtGunProgress ? GunProgressShown()
                                : line.screenshotInShop   ? player->SecondsLookingAtShop() >= kScreenshotInShopSeconds
                                                          : player->HeldFrames() == kScreenshotHeldFrames || TapPictureDue(*player, taps);
        if (screenshot && !saved && pictureDue)
            saved = frontEnd->SaveScreenshot(*line.screenshot);
        frontEnd->Present();
        if (paced && pacer.framesPerSecond() != PacedRate(line))
            pacer = FramePacer(PacedRate(line));
        pacer.Wait();
        if (player) {
            report.PrintNew(*player);
            if (player->Finished() || (screenshot && saved))
                break;
        }
    }
    const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
    if (shown > 0)
        std::cout << fmt::format("window {} x {}: {} frames in {:.2f} s, {:.2f} ms a frame ({:.1f} per second) on {}\n",
                                 frontEnd->pixelWidth(), frontEnd->pixelHeight(), shown, seconds, 1000.0 * seconds / shown,
                                 shown / seconds, frontEnd->rendererName());
    if (screenshot && !saved) {
        engine::Log::Error("Screenshot: nothing saved after {} frames (the window was closed, or the bot never attacked)", shown);
        return 1;
    }
    if (player && !screenshot)
        return report.Finish(*player);
    return 0;
}

#else

int RunWindowed(const CommandLine&, const std::string&)
{
    TellHowToRunHeadless("this build has no window front end (built with SPELLHANDS_BUILD_RENDER=OFF)");
    return kExitNoWindow;
}

#endif

} // namespace app
