/*
 * Checks where the static queries of RemoteLevelsConfig take enemy health and player speed from.
 * Each query looks in the set of the current variant, Regular or Short, then falls back to
 * Regular, and returns nullopt when no usable number is found, which tells the caller to keep the
 * value set in the scene. The tests edit the live dictionary after loading and query again, so
 * they rely on lookups being made at query time.
 */
#include <gtest/gtest.h>

#include "engine/scene/Objects.h"
#include "game/remote/RemoteLevelsConfig.h"
#include "game/remote/RemoteFixture.h"

namespace game::testing {
namespace {

class LevelSets : public RemoteFixture {
protected:
    // The reference is to the component living in the scene, so changes made through it are seen
    // by the static queries.
    RemoteLevelsConfig& Load(const char* levelsConfigData = "data/LevelsConfig.json")
    {
        LoadConfigScene(std::string(R"({"type": "RemoteLevelsConfig", "levelsConfigData": ")") + levelsConfigData + R"("})");
        return *engine::FindObjectOfType<RemoteLevelsConfig>();
    }
};

TEST_F(LevelSets, TheQueriesReadTheRegularSetUntilTheShortOneIsSwitchedOn)
{
    Load();
    EXPECT_EQ(RemoteLevelsConfig::SimpleEnemyHealth(), 100.0f);
    EXPECT_EQ(RemoteLevelsConfig::FatEnemyHealth(), 300.0f);
    EXPECT_EQ(RemoteLevelsConfig::PlayersSpeed(), 5.0f);
    RemoteLevelsConfig::SwitchLevelsConfig();
    EXPECT_EQ(RemoteLevelsConfig::SimpleEnemyHealth(), 60.0f);
    EXPECT_EQ(RemoteLevelsConfig::PlayersSpeed(), 7.0f);
    // The second switch leads back to Regular, so the two variants form a cycle of two.
    RemoteLevelsConfig::SwitchLevelsConfig();
    EXPECT_EQ(RemoteLevelsConfig::FatEnemyHealth(), 300.0f);
}

TEST_F(LevelSets, AVariantWithoutASetReadsTheRegularOneAndWithNeitherTheSceneValueStays)
{
    RemoteLevelsConfig& config = Load();
    // Taking out Short makes the switched-on variant fall back to the Regular speed of 5. Once the
    // dictionary is empty there is nothing left to fall back to.
    config.configParamsDictionary.erase(LevelsVariant::Short);
    RemoteLevelsConfig::SwitchLevelsConfig();
    EXPECT_EQ(RemoteLevelsConfig::PlayersSpeed(), 5.0f);
    EXPECT_TRUE(engine::Log::Contains(engine::LogType::Warning, "no parameter set for Short; using Regular"));
    config.configParamsDictionary.clear();
    EXPECT_EQ(RemoteLevelsConfig::PlayersSpeed(), std::nullopt);
}

TEST_F(LevelSets, AValueThatIsNotAPositiveNumberKeepsTheSceneValue)
{
    RemoteLevelsConfig& config = Load();
    // Zero, a negative number and infinity are each refused at the query, with no reload in
    // between. The log text checked after the loop belongs to the first round, where the value is
    // 0.
    for (float bad : {0.0f, -5.0f, std::numeric_limits<float>::infinity()}) {
        config.configParamsDictionary[LevelsVariant::Regular].playersSpeed = bad;
        EXPECT_EQ(RemoteLevelsConfig::PlayersSpeed(), std::nullopt) << bad;
    }
    EXPECT_TRUE(engine::Log::Contains(engine::LogType::Error, "playersSpeed of Regular is 0, not a positive number"));
}

TEST_F(LevelSets, TheFirstSetOfAVariantThatAppearsTwiceIsUsed)
{
    Load("data/LevelsConfig.json");
    EXPECT_FALSE(engine::Log::Contains(engine::LogType::Error, "twice"));
    RemoteLevelsConfig& config = *engine::FindObjectOfType<RemoteLevelsConfig>();
    LevelsConfigData twice;
    // The last number of each entry is the speed: 3 in the first set, 6 in the second. A result of
    // 3 therefore shows that the first entry won.
    twice.configParams = {{LevelsVariant::Regular, 1, 2, 3}, {LevelsVariant::Regular, 4, 5, 6}};
    config.levelsConfigData.asset = &twice;
    // Emptied so that the sets loaded from the file cannot answer the query; the speed has to come
    // from the doubled data.
    config.configParamsDictionary.clear();
    // Creating a copy makes a configuration read the doubled data, and the error is expected
    // without a frame in between.
    engine::GameObject& copy = engine::Instantiate(config.gameObject());
    (void)copy;
    EXPECT_TRUE(engine::Log::Contains(engine::LogType::Error, "configParams holds Regular twice; the first set is used"));
    EXPECT_EQ(RemoteLevelsConfig::PlayersSpeed(), 3.0f);
}

TEST_F(LevelSets, WithoutAConfigurationEveryQueryLeavesTheSceneValue)
{
    // No scene is loaded here, so the static calls must cope with having no instance.
    EXPECT_EQ(RemoteLevelsConfig::SimpleEnemyHealth(), std::nullopt);
    RemoteLevelsConfig::SwitchLevelsConfig();
    EXPECT_TRUE(engine::Log::Contains(engine::LogType::Error, "no configuration object to switch"));
}

} // namespace
} // namespace game::testing
