/*
 * Plays a complete fight in the shipped yard through simulated touches, once for each pairing of
 * gun and attack style. Load finds the actors and subscribes to the observer, Start picks the gun
 * and presses the start button, and Fight attacks until both enemies are defeated, the level is
 * lost or time runs out. The observer's events fill the counters and name lists that steer the
 * loops and are checked at the end. The calls must come in that order, since Start and Fight use
 * the pointers that Load sets.
 */
#include <gtest/gtest.h>

#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/scene/Objects.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "game/GameFixture.h"
#include "game/player/Finger.h"
#include "game/enemies/ShootingEnemy.h"
#include "game/enemies/StrikingEnemy.h"
#include "game/frame/Observer.h"
#include "game/player/ControlPoint.h"
#include "game/player/Gun.h"
#include "game/player/GunsHolder.h"
#include "game/player/Player.h"
#include "platform/Services.h"
#include "platform/doubles/ScriptedPublisherSdk.h"

namespace game::testing {
namespace {

enum class Attack { Hold, Tap };

// The fight yard of the game's content, fought by a scripted finger: start, walk to the point,
// defeat the striker and the shooter with one gun, walk on to the finish.
class FightYard : public GameFixture {
protected:
    void SetUp() override
    {
        GameFixture::SetUp();
        platform::Services::Install<platform::ScriptedPublisherSdk>();
    }
    void TearDown() override
    {
        // Input is global state, so a finger still down at the end of one test would otherwise
        // carry over into the next.
        engine::Input::Reset();
        platform::Services::UninstallAll();
        GameFixture::TearDown();
    }

    void Load()
    {
        ASSERT_TRUE(engine::SceneManager::LoadSceneNow("FightYard"));
        hub = Observer::Instance();
        player = engine::FindObjectOfType<Player>();
        holder = engine::FindObjectOfType<GunsHolder>();
        striker = engine::FindObjectOfType<StrikingEnemy>();
        shooter = engine::FindObjectOfType<ShootingEnemy>();
        ASSERT_TRUE(hub && player && holder && striker && shooter);
        // Points are recorded by name in the order they are raised, so front and back later give
        // the first and the latest point.
        hub->OnPointStarted.Add([this](ControlPoint& point) { started.push_back(point.gameObject().name()); });
        hub->OnPointPassed.Add([this](ControlPoint& point) { passed.push_back(point.gameObject().name()); });
        hub->OnWinLevel.Add([this] { ++wins; });
        hub->OnLoseLevel.Add([this] { ++losses; });
        hub->OnEnemyDefeated.Add([this] { ++defeated; });
    }
    void Start(GunType gun)
    {
        hub->OnChangeGun.Raise(gun);
        Frames(30);
        // The gun change has had 30 frames to take effect, and the fight must not begin with
        // another gun in hand.
        ASSERT_EQ(holder->CurrentGun()->gunType, gun);
        for (engine::Button* button : engine::FindObjectsOfType<engine::Button>())
            if (button->gameObject().name() == "StartButton")
                finger::Tap(button->GetComponent<engine::RectTransform>()->position());
        ASSERT_TRUE(hub->IsGameLaunched());
        // The walk may take up to 600 frames, ten seconds at 60 frames a second, but the loop ends
        // as soon as a point starts.
        for (int frame = 0; frame < 600 && started.empty(); ++frame)
            Frames(1);
        ASSERT_EQ(started, std::vector<std::string>{"Yard"});
        Frames(30); // the camera finds the nearest enemy
    }
    [[nodiscard]] Enemy* NextTarget() const
    {
        // The striker comes first, and the shooter is chosen only when the striker is gone, dead
        // or collected. Null means that nobody can be attacked right now, not that the fight is
        // won.
        for (const engine::Ref<Enemy>& enemy : {striker, shooter})
            if (Enemy* alive = enemy.Get(); alive != nullptr && alive->IsAlive() && !alive->IsCollected())
                return alive;
        return nullptr;
    }
    [[nodiscard]] bool BothDefeated() const { return defeated >= 2; }

    // Attacks the living enemies one after the other for at most `seconds`.
    void Fight(Attack attack, double seconds)
    {
        const double until = engine::Time::time() + seconds;
        // The time limit keeps a gun that cannot finish the fight from looping forever. The defeat
        // count then fails the test.
        while (!BothDefeated() && losses == 0 && engine::Time::time() < until) {
            Enemy* target = NextTarget();
            if (target == nullptr) { // thrown or bursting: wait for it to come down or go
                Frames(1);
                continue;
            }
            if (attack == Attack::Tap) {
                finger::Tap(finger::ChestOf(*player, *target));
                // A tap itself takes 2 frames, so with these 18 there is one tap every 20 frames,
                // or three a second.
                Frames(18);
                continue;
            }
            // The target is named only while it is still the next one. Once it dies or is
            // collected the lambda gives null, HoldOn lifts the finger, and a telekinesis gun
            // throws what it holds.
            finger::HoldOn(*player, [&] { return NextTarget() == target ? target : nullptr; });
        }
        // Lifts the finger where it last was, and the frame after it lets the game see the
        // release.
        engine::Input::SetPointer(false, engine::Input::touchPosition());
        Frames(1);
    }

    Observer* hub = nullptr;
    Player* player = nullptr;
    GunsHolder* holder = nullptr;
    // Enemies can be destroyed during the fight, so they are kept as references that are checked
    // through Get before use.
    engine::Ref<Enemy> striker;
    engine::Ref<Enemy> shooter;
    std::vector<std::string> started;
    std::vector<std::string> passed;
    int wins = 0;
    int losses = 0;
    int defeated = 0;
};

struct GunCase {
    GunType gun;
    Attack attack;
};

class FightYardWithEveryGun : public FightYard, public ::testing::WithParamInterface<GunCase> {};

TEST_P(FightYardWithEveryGun, AFingerDefeatsBothEnemiesThePointIsPassedAndThePlayerWalksOnToTheFinish)
{
    Load();
    Start(GetParam().gun);
    Fight(GetParam().attack, 40);
    EXPECT_EQ(defeated, 2);
    EXPECT_EQ(losses, 0);
    // Both enemies are down by now, and the player still has to walk to the finish before the win
    // is raised.
    for (int frame = 0; frame < 600 && wins == 0; ++frame)
        Frames(1);
    EXPECT_EQ(passed.front(), "Yard");
    EXPECT_EQ(started.back(), "Exit") << "the player moved on";
    EXPECT_EQ(wins, 1);
    for (const engine::Log::Entry& entry : engine::Log::Recent())
        EXPECT_NE(entry.type, engine::LogType::Error) << entry.message;
}

// Builds the readable suffix of each test name, such as "FireGunHeld" or "FireGunTapped".
// GoogleTest needs these names to be unique, so gun and attack must both be part of them.
std::string CaseName(const ::testing::TestParamInfo<GunCase>& info)
{
    return std::string(engine::EnumName(info.param.gun)) + (info.param.attack == Attack::Hold ? "Held" : "Tapped");
}

// Eight guns with two attacks each give 16 runs. A new gun needs both of its pairs added here.
INSTANTIATE_TEST_SUITE_P(EightElements, FightYardWithEveryGun,
                         ::testing::Values(GunCase{GunType::FireGun, Attack::Hold}, GunCase{GunType::FireGun, Attack::Tap},
                                           GunCase{GunType::LightningGun, Attack::Hold}, GunCase{GunType::LightningGun, Attack::Tap},
                                           GunCase{GunType::TelekinesisGun, Attack::Hold}, GunCase{GunType::TelekinesisGun, Attack::Tap},
                                           GunCase{GunType::IceGun, Attack::Hold}, GunCase{GunType::IceGun, Attack::Tap},
                                           GunCase{GunType::StoneGun, Attack::Hold}, GunCase{GunType::StoneGun, Attack::Tap},
                                           GunCase{GunType::PoisonGun, Attack::Hold}, GunCase{GunType::PoisonGun, Attack::Tap},
                                           GunCase{GunType::WaterGun, Attack::Hold}, GunCase{GunType::WaterGun, Attack::Tap},
                                           GunCase{GunType::InflationGun, Attack::Hold}, GunCase{GunType::InflationGun, Attack::Tap}),
                         CaseName);

} // namespace
} // namespace game::testing
