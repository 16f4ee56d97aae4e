#include <gtest/gtest.h>

#include <cstdint>
#include <iostream>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "bot/AutoplayBot.h"
#include "engine/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/data/Content.h"
#include "engine/input/Input.h"
#include "engine/scene/Objects.h"
#include "engine/scene/SceneManager.h"
#include "engine/storage/Prefs.h"
#include "game/GameFixture.h"
#include "game/frame/GameConstants.h"
#include "game/frame/PlayableLevels.h"
#include "game/frame/PreferenceKeys.h"
#include "game/player/Player.h"
#include "platform/Services.h"

namespace bot {
namespace {

constexpr const char* kControlList = "data/levels/Control.json";
// Game seconds a level may take, start button to win.
constexpr double kLevelTimeLimit = 150.0;

struct Attempt {
    LevelResult result;
    int points = 0;
    std::vector<std::string> complaints; // warnings and errors the game logged during the attempt
};

// A level of the control list played by the bot from the level's own start: a fresh install
// whose saved level is that level and which already owns the free guns a player has won by then,
// booted as the game boots.
class ControlListLevels : public game::testing::GameFixture {
protected:
    void SetUp() override
    {
        GameFixture::SetUp();
        ASSERT_TRUE(engine::Content::LoadBuildList());
        platform::StandInOptions services;
        services.headless = true;
        platform::Services::InstallStandIns(services);
        list = engine::Content::Asset<game::PlayableLevels>(kControlList);
        ASSERT_NE(list, nullptr);
        ASSERT_FALSE(list->levels.empty());
    }
    void TearDown() override
    {
        engine::Input::Reset();
        platform::Services::UninstallAll();
        GameFixture::TearDown();
    }

    // The guns the gun table gives away free: the lightning gun after the first win, the
    // telekinesis gun after the third.
    static std::vector<game::GunType> FreeGunsBefore(std::size_t listIndex)
    {
        std::vector<game::GunType> guns{game::GunType::FireGun};
        if (listIndex >= 1)
            guns.push_back(game::GunType::LightningGun);
        if (listIndex >= 3)
            guns.push_back(game::GunType::TelekinesisGun);
        return guns;
    }

    // The seed picks the held gun among the owned ones, the way the bot picks one on later levels.
    [[nodiscard]] Attempt Play(std::size_t listIndex, std::uint32_t seed)
    {
        // Every attempt on a new engine: what a finished level leaves behind (the objects kept
        // across loads, its windows' state) is not the next attempt's start.
        TearDown();
        SetUp();
        engine::Prefs::DeleteAll();
        engine::Random::InitState(seed);
        const std::vector<game::GunType> owned = FreeGunsBefore(listIndex);
        for (const game::GunType gun : owned)
            game::PreferenceKeys::SetMemberFlag(gun, game::PreferenceKeys::kProgress);
        engine::Prefs::SetInt(game::GameConstants::PrefsLastSelectedGun, static_cast<int>(owned[seed % owned.size()]));
        engine::Prefs::SetInt(game::GameConstants::PrefsCurrentScene, static_cast<int>(listIndex));
        engine::Log::ClearRecent();

        Attempt attempt;
        AutoplayBot player(AutoplayOptions{.levels = 1, .seed = seed, .levelTimeLimit = kLevelTimeLimit});
        const std::string& scene = list->levels[listIndex].sceneName;
        if (!player.Boot()) {
            attempt.complaints.push_back("the boot scene does not load");
            return attempt;
        }
        // The windows after a win take a few seconds more than the fight.
        const double until = engine::Time::unscaledTime() + kLevelTimeLimit + 60.0;
        while (player.Results().empty() && !player.Finished() && engine::Time::unscaledTime() < until) {
            player.Act();
            engine::Engine::Frame(engine::Engine::kHeadlessFrameSeconds);
            if (attempt.points == 0 && player.SecondsIntoLevel() >= 0.0)
                if (const game::Player* rig = engine::FindObjectOfType<game::Player>())
                    attempt.points = static_cast<int>(rig->ControlPoints().size());
        }
        if (!player.Results().empty() && player.Results().front().scene != scene)
            attempt.complaints.push_back("the boot led to " + player.Results().front().scene + ", not " + scene);
        if (player.Results().empty())
            attempt.complaints.push_back(scene + ": the bot never finished the level: " + player.Summary());
        else
            attempt.result = player.Results().front();
        for (const engine::Log::Entry& entry : engine::Log::Recent())
            if (entry.type != engine::LogType::Log)
                attempt.complaints.push_back(entry.message);
        return attempt;
    }

    [[nodiscard]] static bool Clean(const Attempt& attempt)
    {
        return attempt.complaints.empty() && attempt.result.outcome == LevelOutcome::Won && attempt.result.seconds < kLevelTimeLimit;
    }

    const game::PlayableLevels* list = nullptr;
};

TEST_F(ControlListLevels, TheBotWinsEveryLevelInTimeWithOneSeedOfThreeAndNothingIsLogged)
{
    for (std::size_t i = 0; i < list->levels.size(); ++i) {
        std::vector<std::string> tries;
        bool won = false;
        for (std::uint32_t seed = 1; seed <= 3 && !won; ++seed) {
            const Attempt attempt = Play(i, seed);
            won = Clean(attempt);
            tries.push_back(fmt::format("seed {}: {}{}", seed, AutoplayBot::Line(attempt.result),
                                        attempt.complaints.empty() ? "" : " / logged: " + attempt.complaints.front()));
        }
        EXPECT_TRUE(won) << list->levels[i].sceneName << ":\n  " << fmt::format("{}", fmt::join(tries, "\n  "));
    }
}

// Not in CI: the table of the levels, from ten seeds each.
//   build/release/tests/bot_tests --gtest_also_run_disabled_tests --gtest_filter='*LevelTable*'
TEST_F(ControlListLevels, DISABLED_LevelTable)
{
    constexpr std::uint32_t kSeeds = 10;
    std::cout << "| # | level | points | enemies | won | mean time of a win (s) | hits taken (mean) |\n|---|---|---|---|---|---|---|\n";
    for (std::size_t i = 0; i < list->levels.size(); ++i) {
        int wins = 0;
        int enemies = 0;
        int points = 0;
        double seconds = 0.0;
        int hits = 0;
        for (std::uint32_t seed = 1; seed <= kSeeds; ++seed) {
            const Attempt attempt = Play(i, seed);
            for (const std::string& complaint : attempt.complaints)
                std::cout << "  " << list->levels[i].sceneName << " seed " << seed << " logged: " << complaint << "\n";
            enemies = attempt.result.enemiesTotal;
            points = attempt.points;
            hits += attempt.result.hitsTaken;
            if (Clean(attempt)) {
                ++wins;
                seconds += attempt.result.seconds;
            } else {
                std::cout << "  " << AutoplayBot::Line(attempt.result) << " (seed " << seed << ")\n";
            }
        }
        std::cout << fmt::format("| {} | {} | {} | {} | {}/{} | {:.1f} | {:.1f} |\n", i + 1, list->levels[i].sceneName, points, enemies, wins,
                                 kSeeds, wins > 0 ? seconds / wins : 0.0, static_cast<double>(hits) / kSeeds)
                  << std::flush;
    }
}

} // namespace
} // namespace bot
