/*
 * Boots the game's own content with a scripted server answer and checks which variant each remote
 * configuration ends up playing. Boot loads the build list, hands the answer to the publisher,
 * loads the boot scene and runs frames until the first level is up; the static queries are read
 * only after that. One test gives no answer, one gives the example file, and the last checks the
 * level lists as data without booting at all.
 */
#include <gtest/gtest.h>

#include "engine/data/Content.h"
#include "engine/scene/SceneManager.h"
#include "game/remote/RemoteBrandwallConfig.h"
#include "game/remote/RemoteElementsQueueConfig.h"
#include "game/remote/RemoteEventPolymorphConfig.h"
#include "game/remote/RemoteEventValentineConfig.h"
#include "game/remote/RemoteFixture.h"
#include "game/remote/RemoteGameFlowConfig.h"
#include "game/remote/RemoteLevelsConfig.h"
#include "game/remote/RemoteMainScreenInterstitialsConfig.h"
#include "game/remote/RemoteMetaGameConfig.h"
#include "game/remote/RemoteMetaGameXRewardedChestsConfig.h"
#include "game/remote/RemoteMidLevelInterstitialsConfig.h"
#include "game/remote/RemoteTutorialsConfig.h"
#include "game/remote/RemoteUITypeConfig.h"
#include "game/remote/RemoteUnlockingElementsConfig.h"

namespace game::testing {
namespace {

// The real boot scene and level scenes of content/, booted up to the first level.
class BootConfiguration : public RemoteFixture {
protected:
    // Without a file the publisher keeps the values it was installed with, which is how the test
    // of the empty answer calls it.
    void Boot(const char* remoteFile = nullptr)
    {
        ASSERT_TRUE(engine::Content::LoadBuildList());
        // The answer has to be in place before the boot scene loads, because the configurations
        // take their values during the boot. Only the file's "values" member is handed over.
        if (remoteFile != nullptr)
            publisher->values = platform::RemoteValues::FromJson(engine::Content::ReadJson(remoteFile).at("values"), remoteFile);
        ASSERT_TRUE(engine::SceneManager::LoadSceneNow("0Preload"));
        // The first level is reached over several frames and not by the load itself, so the boot
        // gets 90 of them before a test looks at the active scene.
        Frames(90);
    }
};

TEST_F(BootConfiguration, AnEmptyServerAnswerPlaysEveryControlVariant)
{
    Boot();
    EXPECT_EQ(engine::SceneManager::GetActiveScene().name(), "Level01_Training");
    EXPECT_EQ(RemoteMainScreenInterstitialsConfig::InterShowDelay(), 0);
    EXPECT_EQ(RemoteMidLevelInterstitialsConfig::CurrentVariant(), MidLevelInterstitialsConfig::NoInterAfterControlPoint);
    EXPECT_EQ(RemoteUnlockingElementsConfig::CurrentVariant(), UnlockingElementsConfig::Control);
    EXPECT_EQ(RemoteElementsQueueConfig::CurrentVariant(), ElementsQueueConfig::Control);
    // The level list in use is told apart by the path of its asset, since the lists share one
    // type.
    EXPECT_EQ(RemoteGameFlowConfig::CurrentConfigLevels()->assetPath(), "data/levels/Control.json");
    EXPECT_EQ(RemoteTutorialsConfig::CurrentVariant(), TutorialsConfig::Control);
    EXPECT_FALSE(RemoteEventPolymorphConfig::IsEventEnabled());
    EXPECT_FALSE(RemoteEventValentineConfig::IsEventEnabled());
    EXPECT_FALSE(RemoteUITypeConfig::IsNewUIEnabled());
    EXPECT_FALSE(RemoteBrandwallConfig::IsBrandwallEnabled());
    // The meta game has two separate configurations, one of its own and one combined with the
    // rewarded chests, and both must be off.
    EXPECT_FALSE(RemoteMetaGameConfig::IsMetaGameEnabled());
    EXPECT_FALSE(RemoteMetaGameXRewardedChestsConfig::IsMetaGameEnabled());
    EXPECT_FALSE(RemoteMetaGameXRewardedChestsConfig::IsRewardedChestsEnabled());
    // An exact comparison works here because 5 has an exact float representation.
    EXPECT_EQ(RemoteLevelsConfig::PlayersSpeed(), 5.0f);
    EXPECT_FALSE(engine::Log::Contains(engine::LogType::Error, ""));
    EXPECT_FALSE(engine::Log::Contains(engine::LogType::Warning, "Remote")) << "no readiness timeout, no unknown variant";
}

TEST_F(BootConfiguration, TheExampleServerAnswerSwitchesEveryConfiguration)
{
    Boot("remote-config.example.json");
    EXPECT_EQ(engine::SceneManager::GetActiveScene().name(), "Level01_Training") << "the first level of the Enviro list";
    EXPECT_EQ(RemoteMainScreenInterstitialsConfig::InterShowDelay(), 10);
    EXPECT_EQ(RemoteMidLevelInterstitialsConfig::CurrentVariant(), MidLevelInterstitialsConfig::InterAfterEveryControlPoint);
    EXPECT_EQ(RemoteUnlockingElementsConfig::CurrentVariant(), UnlockingElementsConfig::ElementsForSoftCurrency);
    EXPECT_EQ(RemoteElementsQueueConfig::CurrentVariant(), ElementsQueueConfig::Queue3);
    EXPECT_EQ(RemoteGameFlowConfig::CurrentConfigLevels()->assetPath(), "data/levels/Enviro.json");
    EXPECT_EQ(RemoteTutorialsConfig::CurrentVariant(), TutorialsConfig::Disabled);
    EXPECT_TRUE(RemoteEventPolymorphConfig::IsEventEnabled());
    EXPECT_TRUE(RemoteEventValentineConfig::IsEventEnabled());
    EXPECT_TRUE(RemoteUITypeConfig::IsNewUIEnabled());
    EXPECT_TRUE(RemoteBrandwallConfig::IsBrandwallEnabled());
    EXPECT_TRUE(RemoteMetaGameConfig::IsMetaGameEnabled());
    // These two queries read one combined value. Of the values tried in RemoteConfigBaseTest only
    // 3 turns both on, while 1 gives the meta game alone and 2 the chests alone.
    EXPECT_TRUE(RemoteMetaGameXRewardedChestsConfig::IsMetaGameEnabled());
    EXPECT_TRUE(RemoteMetaGameXRewardedChestsConfig::IsRewardedChestsEnabled());
    EXPECT_FALSE(engine::Log::Contains(engine::LogType::Error, ""));
}

TEST_F(BootConfiguration, EveryLevelListCanBeWalkedAndNamesScenesOfTheBuild)
{
    // BuildIndexOf looks scenes up in the build list, so the list must be loaded even though this
    // test starts no scene.
    ASSERT_TRUE(engine::Content::LoadBuildList());
    // The boots above end on the Control and Enviro lists only. The two enemy lists are covered
    // here, so a misspelt scene name in them shows up without playing them.
    for (const char* path : {"data/levels/Control.json", "data/levels/Enviro.json", "data/levels/EnviroEnemies.json", "data/levels/EnviroEnemiesBoss.json"}) {
        const auto* list = engine::Content::Asset<PlayableLevels>(path);
        // A list that fails to load ends the test at once, because the checks below dereference
        // it.
        ASSERT_NE(list, nullptr) << path;
        EXPECT_TRUE(list->IsUsable()) << path;
        // Index 0 is a valid place in the build, so a scene counts as missing only when its index
        // is negative.
        for (const PlayableLevel& level : list->levels)
            EXPECT_GE(engine::SceneManager::BuildIndexOf(level.sceneName), 0) << path << ": " << level.sceneName;
    }
}

} // namespace
} // namespace game::testing
