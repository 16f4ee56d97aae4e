#include "app/WindowedRun.h"

#include <algorithm>
#include <chrono>
#include <iostream>

#include <fmt/format.h>

#include "engine/Engine.h"
#include "engine/core/Log.h"
#include "engine/scene/SceneManager.h"

#if SPELLHANDS_HAS_RENDER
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

} // namespace

int RunWindowed(const CommandLine& line, const std::string& scene)
{
    render::FrontEndOptions options;
    const bool screenshot = line.screenshot.has_value();
    const bool timed = line.frames.has_value();
    options.sound = !screenshot;
    options.vsync = !screenshot && !timed;
    std::string error;
    std::unique_ptr<render::FrontEnd> frontEnd = render::FrontEnd::Open(options, error);
    if (!frontEnd) {
        TellHowToRunHeadless(error);
        return kExitNoWindow;
    }
    if (!engine::SceneManager::LoadSceneNow(scene))
        return 1;

    using Clock = std::chrono::steady_clock;
    const int frames = line.frames.value_or(-1);
    Clock::time_point last = Clock::now();
    const Clock::time_point start = last;
    int shown = 0;
    bool saved = true;
    while (frames < 0 || shown < frames) {
        if (!frontEnd->PumpEvents())
            break;
        const Clock::time_point now = Clock::now();
        const double real = std::chrono::duration<double>(now - last).count();
        last = now;
        engine::Engine::Frame(screenshot ? engine::Engine::kHeadlessFrameSeconds : std::min(real, kLongestFrameSeconds));
        ++shown;
        if (screenshot && shown == frames)
            saved = frontEnd->SaveScreenshot(*line.screenshot);
        frontEnd->Present();
    }
    const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
    if (shown > 0)
        std::cout << fmt::format("window {} x {}: {} frames in {:.2f} s, {:.2f} ms a frame ({:.1f} per second) on {}\n",
                                 frontEnd->pixelWidth(), frontEnd->pixelHeight(), shown, seconds, 1000.0 * seconds / shown,
                                 shown / seconds, frontEnd->rendererName());
    if (screenshot && shown < frames) {
        engine::Log::Error("Screenshot: the window was closed after {} of {} frames; nothing saved", shown, frames);
        return 1;
    }
    return saved ? 0 : 1;
}

#else

int RunWindowed(const CommandLine&, const std::string&)
{
    TellHowToRunHeadless("this build has no window front end (built with SPELLHANDS_BUILD_RENDER=OFF)");
    return kExitNoWindow;
}

#endif

} // namespace app
