/*
 * Builds a run from the command line, chooses between validating, headless play, autoplay and the
 * window, and returns the exit code. Run puts up the console listener first and then a Session,
 * which loads content, opens the saves and installs the services; the playing paths run inside
 * that Session's lifetime. Validation makes no Session, so it opens no saves and has to release
 * the content cache itself.
 */
#include "app/Game.h"

#include <cstdlib>
#include <filesystem>
#include <iostream>

#include <fmt/format.h>

#include "engine/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/data/Content.h"
#include "engine/device/Device.h"
#include "engine/scene/SceneManager.h"
#include "engine/storage/Prefs.h"
#include "app/AutoplayRun.h"
#include "app/ConsoleLog.h"
#include "app/WindowedRun.h"
#include "game/ads/ADManager.h"
#include "game/enemies/WaveSpawner.h"
#include "platform/Services.h"

#if SPELLHANDS_HAS_RENDER
#include "render/SpriteRecipe.h"
#endif

#ifndef SPELLHANDS_CONTENT_DIR
// A relative path, so without a folder from the build the content is looked for under the working
// directory.
#define SPELLHANDS_CONTENT_DIR "content"
#endif

namespace app {

namespace {

constexpr int kDefaultHeadlessFrames = 600;


// The command line wins over the environment variable, which wins over the built-in folder. A
// variable set to an empty text still counts as set.
std::filesystem::path ContentDir(const CommandLine& line)
{
    if (line.contentDir)
        return *line.contentDir;
    if (const char* fromEnvironment = std::getenv("SPELLHANDS_CONTENT"))
        return fromEnvironment;
    return SPELLHANDS_CONTENT_DIR;
}

// Cached prefabs and assets are objects: they go while the object table that tracks them still
// exists, not in whatever order static destruction picks at exit.
void ReleaseContent() { engine::Content::ClearCache(); }

int Validate()
{
    const int broken = engine::Content::ValidateAll(std::cout, true);
    if (broken > 0) {
        std::cout << "content is broken\n";
        return 1;
    }
    std::cout << "content is valid\n";
    return 0;
}

// An empty result means there is nothing to start; both callers turn it into an error and exit
// code 1.
std::string StartScene(const CommandLine& line)
{
    if (line.scene)
        return *line.scene;
    const auto& list = engine::SceneManager::BuildList();
    return list.empty() ? std::string() : list.front();
}

int RunHeadless(const CommandLine& line)
{
    const std::string scene = StartScene(line);
    if (scene.empty()) {
        engine::Log::Error("No scene to start: the build list is empty and no --scene was given");
        return 1;
    }
    if (!engine::SceneManager::LoadSceneNow(scene))
        return 1;
    const int frames = line.frames.value_or(kDefaultHeadlessFrames);
    engine::Engine::RunFrames(frames);
    std::cout << fmt::format("scene {}: {} frames, {:.2f} s of game time, {} root objects\n",
                             engine::SceneManager::GetActiveScene().name(), frames, engine::Time::time(),
                             engine::SceneManager::GetActiveScene().rootCount());
    return 0;
}

// Shared by Session and the validate path, so both use the same content root and treat sprite
// recipes the same way.
void LoadContent(const CommandLine& line)
{
    engine::Content::SetRoot(ContentDir(line));
    engine::Content::LoadBuildList();
    engine::SceneManager::SetSceneSource([](const std::string& name) { return engine::Content::LoadScene(name); });
#if SPELLHANDS_HAS_RENDER
    render::SpriteRecipes::RegisterValidator();
#else
    engine::Content::RegisterUncheckedKind("sprite", "sprite recipes are read by the window front end, which this build leaves out");
#endif
}

// The wave arena asks for an interstitial between its waves; the ad manager decides whether one shows.
void InstallArenaInterstitials()
{
    // The manager is looked up at each request instead of being captured, so a request made while
    // there is none does nothing.
    game::WaveSpawner::SetInterstitialRequest([] {
        if (game::ADManager* ads = game::ADManager::Instance())
            ads->ShowInterstitialAd();
    });
}

} // namespace

Session::Session(const CommandLine& line)
{
    LoadContent(line);
    // One folder serves the prefs file, the device and the services, so a run given its own folder
    // moves all three together.
    const std::filesystem::path dataDir = line.dataDir ? std::filesystem::path(*line.dataDir) : engine::Prefs::DefaultDataDir();
    engine::Prefs::Open(dataDir / engine::Prefs::kFileName);
    engine::Device::SetDataDirectory(dataDir);
    // The same seed goes to the services below as adSeed; without one, the generator is left as it
    // stands.
    if (line.seed)
        engine::Random::InitState(*line.seed);

    platform::StandInOptions services;
    if (line.remoteConfig)
        services.remoteConfigFile = *line.remoteConfig;
    services.dataDir = dataDir;
    services.adSeed = line.seed;
    // Headless runs have no player to press close buttons: their ads and SDK screens end by
    // themselves; in the window they wait for the player.
    services.headless = line.headless;
    platform::Services::InstallStandIns(services);
    InstallArenaInterstitials();
}

Session::~Session()
{
    // The engine shuts down while services and prefs are still up, so whatever runs during its
    // shutdown can still reach both. The content cache goes last.
    engine::Engine::Quit();
    engine::Engine::Reset();
    platform::Services::UninstallAll();
    engine::Prefs::Close();
    ReleaseContent();
}

int Run(const CommandLine& line)
{
    // Declared before the session and so destroyed after it: lines logged during the session's
    // teardown still have a listener.
    const ConsoleLog console(std::cerr, line.verbose);
    if (line.validate) {
        LoadContent(line);
        const int code = Validate();
        ReleaseContent();
        return code;
    }
    const Session session(line);
    if (line.headless && line.autoplayLevels)
        return RunAutoplayHeadless(line);
    if (line.headless)
        return RunHeadless(line);
    // Autoplay ignores a given scene. The fixed name also passes the empty check below, and
    // RunWindowed then lets the bot boot the game instead of loading a scene by this name.
    const std::string scene = line.autoplayLevels ? std::string("0Preload") : StartScene(line);
    if (scene.empty()) {
        engine::Log::Error("No scene to start: the build list is empty and no --scene was given");
        return 1;
    }
    return RunWindowed(line, scene);
}

} // namespace app
