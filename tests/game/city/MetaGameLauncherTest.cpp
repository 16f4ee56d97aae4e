/*
 * Checks the launcher that leads from a level to the city: when it shows, how its signs follow the
 * wallet, and how the level after a visit starts by itself. A test sets the city switch first and
 * then loads a level, because the launcher decides at its start. The run's city passes the wish
 * for a forced start from the city scene to the next level, where it is used up.
 */
#include <string>

#include <gtest/gtest.h>

#include "engine/scene/GameObject.h"
#include "engine/scene/Objects.h"
#include "engine/scene/SceneManager.h"
#include "engine/storage/Prefs.h"
#include "engine/ui/Button.h"
#include "game/city/CityFixture.h"
#include "game/city/MetaGameLauncher.h"
#include "game/city/MetaGameStatus.h"
#include "game/frame/GameConstants.h"
#include "game/frame/Observer.h"
#include "game/progression/PlayerWallet.h"
#include "game/remote/RemoteMetaGameConfig.h"
#include "game/ui/FightButton.h"

namespace game::testing {
namespace {

// A level whose launcher is created, and so started, before the hub: an order nothing forbids,
// and one a forced start must survive.
constexpr const char* kLevel = R"({"objects": [
  {"name": "Launcher", "components": [{"type": "MetaGameLauncher", "_cityStaticData": "data/city/CityStaticData.json",
                                       "_metaGameStatus": {"ref": "status"}, "_launchButton": {"ref": "launch"}}],
   "children": [{"name": "Launch", "components": [{"type": "Button", "id": "launch"}]},
                {"name": "Status", "components": [{"type": "MetaGameStatus", "id": "status", "_attentionSign": {"ref": "attention"}, "_coinSign": {"ref": "coins"}}],
                 "children": [{"name": "Attention", "id": "attention", "active": false}, {"name": "Coins", "id": "coins", "active": false}]}]},
  {"name": "Frame", "components": [{"type": "Observer"}, {"type": "PlayerWallet"}]}
]})";

// Both level names get the same scene, so a launcher and a hub are there whether a test loads the
// level by name or the fight button leads to it.
class MetaGameLauncherTest : public CityFixture {
protected:
    void SetUp() override
    {
        CityFixture::SetUp();
        AddScene("Level01_Training", kLevel);
        AddScene("Level02_Yard", kLevel);
    }

    // The city switch lives in the boot scene and survives every load.
    void SwitchCity(bool on)
    {
        engine::GameObject& object = engine::GameObject::Create("Config");
        // Has to outlive the load that follows in LoadLevel, where the launcher looks for the
        // switch.
        engine::SceneManager::DontDestroyOnLoad(object);
        object.AddComponent<RemoteMetaGameConfig>().SetCurrentConfigValue(on ? 1 : 0);
    }

    void LoadLevel(int shownLevel)
    {
        engine::Prefs::SetInt(GameConstants::PrefsCurrentUILevel, shownLevel);
        ASSERT_TRUE(engine::SceneManager::LoadSceneNow("Level02_Yard"));
        // The launcher starts before the hub exists, so a few frames have to pass before its state
        // can be judged.
        Frames(3);
        launcher = engine::FindObjectOfType<MetaGameLauncher>();
        ASSERT_NE(launcher, nullptr);
    }

    [[nodiscard]] bool LauncherShown() const { return launcher->_launchButton->gameObject().activeSelf(); }

    // Set by LoadLevel and good for that scene only; after another load the launcher has to be
    // looked up again.
    MetaGameLauncher* launcher = nullptr;
};

TEST_F(MetaGameLauncherTest, TheLauncherShowsFromTheSecondLevelWhileTheCityIsOn)
{
    struct Row {
        int level;
        bool on;
        bool shown;
    };
    for (const Row& row : {Row{1, true, false}, Row{2, false, false}, Row{2, true, true}, Row{7, true, true}}) {
        SCOPED_TRACE(row.level);
        // Clears the earlier row's scene and run. Without it the city made for level 2 would still
        // be there at level 7 and would prove nothing about that row's launcher.
        engine::SceneManager::UnloadAll();
        CityProgress::EndRun();
        SwitchCity(row.on);
        LoadLevel(row.level);
        EXPECT_EQ(LauncherShown(), row.shown);
        EXPECT_EQ(CityProgress::Instance() != nullptr, row.shown) << "the run's city is made by a shown launcher";
    }
}

TEST_F(MetaGameLauncherTest, TheSignsFollowTheMoneyAndTheStartOfTheLevelHidesTheLauncher)
{
    SwitchCity(true);
    LoadLevel(2);
    const MetaGameStatus* status = launcher->_metaGameStatus.Get();
    EXPECT_FALSE(status->_attentionSign->activeSelf());
    // Paid after the load, so the wallet can report the change through the hub. 100 is the first
    // price and turns the attention sign on; the coin sign stays off, as no building has anything
    // to collect.
    PlayerWallet::IncreaseCurrency(Currency::Money, 100);
    Frames(1);
    EXPECT_TRUE(status->_attentionSign->activeSelf()) << "money for the first building";
    EXPECT_FALSE(status->_coinSign->activeSelf());

    Observer::Instance()->OnStartGame.Raise();
    // Checked with no frame in between: the launcher must hide within the event itself.
    EXPECT_FALSE(LauncherShown());
}

// Goes level, city, level. The fight button asks for a forced start, and the next level must carry
// it out although its launcher starts before there is a hub to tell.
TEST_F(MetaGameLauncherTest, TheLevelAfterTheFightButtonStartsAtOnceWithTheHubListening)
{
    SwitchCity(true);
    LoadLevel(2);
    ASSERT_TRUE(engine::SceneManager::LoadSceneNow("MetaGame"));
    Frames(2);
    engine::FindObjectOfType<FightButton>()->button->Press();
    Frames(3);

    ASSERT_NE(engine::FindObjectOfType<MetaGameLauncher>(), nullptr);
    const Observer* hub = Observer::Instance();
    ASSERT_NE(hub, nullptr);
    EXPECT_TRUE(hub->IsGameLaunched()) << "a level that could neither be won nor lost";
    EXPECT_FALSE(CityProgress::Instance()->ForceStartLevel) << "one forced start per visit";

    // Loads a level without the fight button. The request was used up by the level before, so this
    // one must wait for the player.
    ASSERT_TRUE(engine::SceneManager::LoadSceneNow("Level02_Yard"));
    Frames(3);
    EXPECT_FALSE(Observer::Instance()->IsGameLaunched());
}

} // namespace
} // namespace game::testing
