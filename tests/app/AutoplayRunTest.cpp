#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/CommandLine.h"
#include "app/Game.h"
#include "engine/core/Log.h"
#include "platform/EventJournal.h"

namespace app {
namespace {

using nlohmann::json;

// The whole game from boot, headless, with interstitials on the main screen and after every
// control point: the bot still wins its levels, and the analytics file tells each level's story
// in the order the reports and design events fix.
TEST(AutoplayRun, WithInterstitialsOnEveryLevelIsPlayedAndTheAnalyticsFileRebuildsTheSession)
{
    const std::filesystem::path data = std::filesystem::path(::testing::TempDir()) / "spellhands-interstitial-run";
    std::filesystem::remove_all(data);
    const std::string remoteConfig = std::string(SPELLHANDS_CONTENT_DIR) + "/remote-config.interstitials.json";
    std::string error;
    const std::optional<CommandLine> line = ParseCommandLine(
        {"--headless", "--autoplay", "6", "--seed", "7", "--data-dir", data.string(), "--remote-config", remoteConfig}, error);
    ASSERT_TRUE(line) << error;

    int interstitialsOpened = 0;
    std::vector<std::string> errors;
    const auto listener = engine::Log::AddListener([&](const std::string& message, const std::string&, engine::LogType type) {
        if (message.find("interstitialOpened") != std::string::npos)
            ++interstitialsOpened;
        if (type == engine::LogType::Error || type == engine::LogType::Exception || type == engine::LogType::Assert)
            errors.push_back(message);
    });
    EXPECT_EQ(app::Run(*line), 0);
    engine::Log::RemoveListener(listener);
    EXPECT_GE(interstitialsOpened, 6) << "shown during the levels and at their ends";
    EXPECT_TRUE(errors.empty()) << (errors.empty() ? "" : errors.front());

    // Per level: its scene's start, the level started, the gun it starts with, then whatever the
    // player does, then the level completed (or failed, and started again under the same number)
    // under the name "{level}_{scene}".
    std::string scene;
    int started = 0;
    int completed = 0;
    int failed = 0;
    std::string previousType;
    // A gun chosen in the shop before the start is a choice of the player's, told in between.
    std::string previousName;
    for (const json& entry : platform::EventJournal::ReadLines(data / platform::EventJournal::kFileName)) {
        const std::string type = entry.value("type", "");
        const std::string name = entry.value("name", "");
        if (type == "designEvent" && name.rfind("StartScene_", 0) == 0)
            scene = name.substr(std::string("StartScene_").size());
        if (type == "levelStarted") {
            EXPECT_EQ(entry.value("level", 0), completed + 1) << "a failed level starts again under its number";
            EXPECT_EQ(previousName, "StartScene_" + scene) << "the level starts right after its scene";
            ++started;
        }
        if (previousType == "levelStarted") {
            EXPECT_EQ(name.rfind("Start_Element_", 0), 0u) << "the gun follows the level-started report, got " << name;
        }
        if (type == "levelCompleted" || type == "levelFailed") {
            (type == "levelCompleted" ? completed : failed) += 1;
            EXPECT_EQ(entry.value("level", 0), completed + (type == "levelFailed" ? 1 : 0));
            EXPECT_EQ(name, std::to_string(entry.value("level", 0)) + "_" + scene);
        }
        previousType = type;
        if (name.rfind("Selected_Element_", 0) != 0)
            previousName = name;
    }
    EXPECT_EQ(started, 6) << "one start per level the bot played";
    EXPECT_EQ(completed + failed, 6);
    EXPECT_GE(completed, 5) << "the bot lost more than one level with interstitials on";
    std::filesystem::remove_all(data);
}

} // namespace
} // namespace app
