#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/scene/Objects.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "game/GameFixture.h"
#include "game/ads/ADManager.h"
#include "game/frame/LevelManager.h"
#include "game/frame/Observer.h"
#include "game/frame/UpdateManager.h"
#include "game/frame/UsefulMethods.h"
#include "game/frame/VibrationPlayer.h"
#include "game/player/ControlPoint.h"
#include "game/player/Gun.h"
#include "game/player/GunsHolder.h"
#include "game/player/IRouteEnemy.h"
#include "game/player/Player.h"
#include "game/progression/PlayerWallet.h"
#include "game/remote/RemoteGameFlowConfig.h"
#include "game/ui/LevelFinishWindow.h"
#include "game/ui/GunButton.h"
#include "game/ui/GunProgressWindow.h"
#include "game/ui/GunSelectionPanel.h"
#include "game/ui/RewardMultiplierPanel.h"
#include "game/ui/RewardedMultiplierIndicator.h"
#include "engine/data/Content.h"
#include "platform/Services.h"
#include "platform/doubles/ScriptedAdMediation.h"
#include "platform/doubles/ScriptedPublisherSdk.h"
#include "platform/doubles/ScriptedReviewService.h"

namespace game::testing {
namespace {

// How a level played by a plain finger went.
struct Outcome {
    int wins = 0;
    int losses = 0;
    int defeated = 0;
    int hitsTaken = 0;
    float worstHurt = 0.0f; // 1 once the player was down to its last point
    int pointsPassed = 0;
    double seconds = 0.0; // game time from the start button to the win
};

// One shipped level, played with the first gun of the progression the way a plain player would:
// tap the start button, then hold the finger on the chest of the nearest living enemy of the
// current control point, let go while there is none, and walk on.
class LevelPlaythrough : public GameFixture {
protected:
    void SetUp() override
    {
        GameFixture::SetUp();
        platform::Services::Install<platform::ScriptedPublisherSdk>();
    }
    void TearDown() override
    {
        engine::Input::Reset();
        platform::Services::UninstallAll();
        GameFixture::TearDown();
    }

    Outcome Play(const std::string& scene, double limitSeconds)
    {
        EXPECT_TRUE(engine::SceneManager::LoadSceneNow(scene));
        return PlayRunningLevel(limitSeconds);
    }

    // `heldGun`: the gun the progression hands out for this level.
    Outcome PlayRunningLevel(double limitSeconds, GunType heldGun = GunType::FireGun)
    {
        Outcome outcome;
        const std::string scene = engine::SceneManager::GetActiveScene().name();
        Observer* hub = Observer::Instance();
        player = engine::FindObjectOfType<Player>();
        if (hub == nullptr || player == nullptr) {
            ADD_FAILURE() << scene << " has no hub or no player";
            return outcome;
        }
        hub->OnWinLevel.Add([&outcome] { ++outcome.wins; });
        hub->OnLoseLevel.Add([&outcome] { ++outcome.losses; });
        hub->OnEnemyDefeated.Add([&outcome] { ++outcome.defeated; });
        hub->OnPlayerDamaged.Add([&outcome](float hurt) {
            ++outcome.hitsTaken;
            outcome.worstHurt = std::max(outcome.worstHurt, hurt);
        });
        hub->OnPointPassed.Add([&outcome](ControlPoint&) { ++outcome.pointsPassed; });
        Frames(30);
        const GunsHolder* holder = engine::FindObjectOfType<GunsHolder>();
        EXPECT_EQ(holder->CurrentGun()->gunType, heldGun) << scene << ": the gun the progression selected";
        PressStart();
        EXPECT_TRUE(hub->IsGameLaunched()) << scene;

        const double start = engine::Time::time();
        while (outcome.wins == 0 && outcome.losses == 0 && engine::Time::time() - start < limitSeconds) {
            // The arena's gun offer between waves, as a player's tap: the offer never holds the gun
            // in hand, and the slider is shut on a wave level, so the finger takes the offered gun
            // that does most for a hold on the nearest enemy.
            if (const auto* offer = engine::FindObjectOfType<GunSelectionPanel>(); offer != nullptr && offer->IsShown()) {
                engine::Input::SetPointer(false, engine::Input::touchPosition());
                Frames(1);
                Tap(*BestOfferedGunForAHold(*offer).button);
                continue;
            }
            HoldOnNearestEnemy();
        }
        engine::Input::SetPointer(false, engine::Input::touchPosition());
        Frames(1);
        outcome.seconds = engine::Time::time() - start;
        return outcome;
    }

    static const GunButton& BestOfferedGunForAHold(const GunSelectionPanel& offer)
    {
        const GunType preferred[] = {GunType::IceGun, GunType::PoisonGun, GunType::StoneGun, GunType::TelekinesisGun};
        for (GunType gun : preferred)
            for (const auto& button : offer.gunButtons)
                if (button->gameObject().activeSelf() && button->Gun() == gun)
                    return *button;
        return *offer.gunButtons.front();
    }
    static void Tap(const engine::Button& button)
    {
        const glm::vec2 centre = button.GetComponent<engine::RectTransform>()->screenRect().center();
        engine::Input::SetPointer(true, centre);
        Frames(1);
        engine::Input::SetPointer(false, centre);
        Frames(1);
    }

private:
    static void PressStart()
    {
        for (engine::Button* button : engine::FindObjectsOfType<engine::Button>())
            if (button->gameObject().name() == "StartButton") {
                const glm::vec2 centre = button->GetComponent<engine::RectTransform>()->screenRect().center();
                engine::Input::SetPointer(true, centre);
                Frames(1);
                engine::Input::SetPointer(false, centre);
                Frames(1);
            }
    }

    [[nodiscard]] IRouteEnemy* NearestEnemy() const
    {
        const std::vector<engine::Ref<ControlPoint>>& route = player->ControlPoints();
        const auto index = static_cast<std::size_t>(player->currentControlPointIndex());
        if (index >= route.size() || !route[index])
            return nullptr;
        IRouteEnemy* nearest = nullptr;
        for (const engine::Ref<IRouteEnemy>& entry : route[index]->AllEnemies()) {
            IRouteEnemy* enemy = entry.Get();
            if (enemy == nullptr || !enemy->IsAlive() || enemy->IsCollected())
                continue;
            if (nearest == nullptr || Distance(*enemy) < Distance(*nearest))
                nearest = enemy;
        }
        return nearest;
    }
    [[nodiscard]] float Distance(const IRouteEnemy& enemy) const
    {
        return glm::length(enemy.Position() - player->transform().position());
    }

    // The chest of the enemy on the screen, kept inside the part of the screen that attacks.
    [[nodiscard]] glm::vec2 PixelOf(const IRouteEnemy& enemy) const
    {
        const glm::vec3 chest = enemy.Position() + glm::vec3(0.0f, 1.1f, 0.0f);
        const glm::vec3 screen = player->Camera()->WorldToScreenPoint(chest);
        const glm::vec2 size = engine::Screen::size();
        if (screen.z <= 0.0f)
            return size * glm::vec2(0.5f, 0.6f);
        return {std::clamp(screen.x, 0.0f, size.x - 1.0f), std::clamp(screen.y, size.y * 0.25f, size.y - 1.0f)};
    }

    void HoldOnNearestEnemy()
    {
        if (const IRouteEnemy* target = NearestEnemy())
            engine::Input::SetPointer(true, PixelOf(*target));
        else
            engine::Input::SetPointer(false, engine::Input::touchPosition());
        Frames(1);
    }

    Player* player = nullptr;
};

struct LevelCase {
    const char* scene;
    double limitSeconds; // game time for the whole route, start to win
    int enemies;
    float worstHurt; // how far down the player may get: 0.5 is one point of three lost at a time
    int mostHitsTaken;
};

class EveryLevelPlaythrough : public LevelPlaythrough, public ::testing::WithParamInterface<LevelCase> {};

TEST_P(EveryLevelPlaythrough, AFingerHoldingTheFireGunOnTheNearestEnemyWinsTheLevelInTimeWithHealthToSpare)
{
    const LevelCase& level = GetParam();
    const Outcome outcome = Play(level.scene, level.limitSeconds);
    EXPECT_EQ(outcome.losses, 0);
    EXPECT_EQ(outcome.wins, 1) << "after " << outcome.seconds << " s, " << outcome.defeated << " defeated";
    EXPECT_EQ(outcome.defeated, level.enemies);
    EXPECT_LT(outcome.seconds, level.limitSeconds);
    EXPECT_LE(outcome.worstHurt, level.worstHurt);
    EXPECT_LE(outcome.hitsTaken, level.mostHitsTaken);
    for (const engine::Log::Entry& entry : engine::Log::Recent())
        EXPECT_TRUE(entry.type != engine::LogType::Error && entry.type != engine::LogType::Exception) << entry.message;
}

// The first level is clearly easy: at most one blow gets through. The later ones may hurt, but a
// plain finger is never more than one point down.
INSTANTIATE_TEST_SUITE_P(ShippedLevels, EveryLevelPlaythrough,
                         ::testing::Values(LevelCase{"Level01_Training", 60.0, 7, 0.5f, 1}, LevelCase{"Level02_Yard", 90.0, 13, 0.6f, 6},
                                           LevelCase{"Level03_Depot", 120.0, 17, 0.6f, 6},
                                           LevelCase{"Arena01_Snowfield", 240.0, 36, 0.6f, 6},
                                           LevelCase{"Arena02_Canyon", 240.0, 41, 0.6f, 6}),
                         [](const ::testing::TestParamInfo<LevelCase>& info) { return std::string(info.param.scene); });

template <typename T>
[[nodiscard]] std::size_t CountOf()
{
    return engine::FindObjectsOfType<T>(true).size();
}

TEST_F(LevelPlaythrough, FromTheBootSceneTheThreeLevelsArePlayedInTurnWithEveryServiceOnceAndNothingLogged)
{
    platform::Services::Install<platform::ScriptedAdMediation>();
    platform::Services::Install<platform::ScriptedReviewService>(); // the third level's win asks for a rating
    ASSERT_TRUE(engine::Content::LoadBuildList());
    ASSERT_TRUE(engine::SceneManager::LoadSceneNow("0Preload"));
    Frames(90);
    engine::Log::ClearRecent(); // the boot's own lines are the boot tests' business
    const std::vector<std::string> levels{"Level01_Training", "Level02_Yard", "Level03_Depot"};
    // A fresh player holds the first gun; the first win brings the free lightning gun into use,
    // and a newly owned gun is the selected one.
    const std::vector<GunType> heldGuns{GunType::FireGun, GunType::LightningGun, GunType::LightningGun};
    for (std::size_t i = 0; i < levels.size(); ++i) {
        const std::string& level = levels[i];
        ASSERT_EQ(engine::SceneManager::GetActiveScene().name(), level);
        EXPECT_EQ(CountOf<Observer>(), 1u) << level;
        EXPECT_EQ(CountOf<UpdateManager>(), 1u) << level;
        EXPECT_EQ(CountOf<UsefulMethods>(), 1u) << level;
        EXPECT_EQ(CountOf<LevelManager>(), 1u) << level;
        EXPECT_EQ(CountOf<VibrationPlayer>(), 1u) << level;
        EXPECT_EQ(CountOf<ADManager>(), 1u) << level;
        EXPECT_EQ(CountOf<RemoteGameFlowConfig>(), 1u) << level;
        const Outcome outcome = PlayRunningLevel(150.0, heldGuns[i]);
        ASSERT_EQ(outcome.wins, 1) << level;
        // Through the level-end windows: "no thanks" once it shows, then on to the next level.
        const int moneyBefore = PlayerWallet::GetCurrency(Currency::Money);
        const auto* offer = engine::FindObjectOfType<LevelFinishWindow>()->rewardMultiplierPanel->MultiplierIndicator();
        for (int frame = 0; frame < 300 && !offer->noThanksButton->gameObject().activeInHierarchy(); ++frame)
            Frames(1);
        Tap(*offer->noThanksButton);
        EXPECT_GT(PlayerWallet::GetCurrency(Currency::Money), moneyBefore) << level << " paid its reward";
        const GunProgressWindow* next = engine::FindObjectOfType<GunProgressWindow>();
        ASSERT_TRUE(next->IsOpen()) << level;
        // An interstitial opened over the windows holds their touches until it closes.
        for (int frame = 0; frame < 300 && engine::Time::timeScale() == 0.0f; ++frame)
            Frames(1);
        Tap(*next->nextButton);
        Frames(2);
    }
    const std::string after = engine::SceneManager::GetActiveScene().name();
    EXPECT_EQ(after, "Level04_RobotBoss") << "the robot boss level follows the three";
    for (const engine::Log::Entry& entry : engine::Log::Recent())
        EXPECT_TRUE(entry.type == engine::LogType::Log) << entry.message;
}

} // namespace
} // namespace game::testing
