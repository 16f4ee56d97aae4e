/*
 * Presses the fight button in a small city scene and checks which level becomes active and how
 * often the city flag setter runs. SetUp registers the city and two bare levels, loads the city
 * and takes the button from its FightButton. The level to load comes from the stored currentLevel,
 * and the change of scene shows after a frame.
 */
#include <gtest/gtest.h>

#include "engine/scene/Objects.h"
#include "engine/scene/SceneManager.h"
#include "engine/storage/Prefs.h"
#include "engine/ui/Button.h"
#include "game/GameFixture.h"
#include "game/ui/FightButton.h"

namespace game::testing {
namespace {

constexpr const char* kCity = R"({"objects": [
  {"name": "Frame", "components": [
    {"type": "Observer"},
    {"type": "LevelManager", "controlLevels": "data/levels/Control.json"}]},
  {"name": "Fight", "components": [{"type": "Button", "id": "fight"}, {"type": "FightButton", "button": {"ref": "fight"}}]}
]})";
constexpr const char* kLevel = R"({"objects": [{"name": "Frame", "components": [{"type": "Observer"}]}]})";

class FightButtonTest : public GameFixture {
protected:
    void SetUp() override
    {
        GameFixture::SetUp();
        AddScene("MetaGame", kCity);
        AddScene("Level01_Training", kLevel);
        AddScene("Level02_Yard", kLevel);
        ASSERT_TRUE(engine::SceneManager::LoadSceneNow("MetaGame"));
        Frames(1);
        fight = engine::FindObjectOfType<FightButton>()->button.Get();
        ASSERT_NE(fight, nullptr);
    }
    void TearDown() override
    {
        // The setter is static and may hold a lambda that captures a test's local by reference, so
        // it must not outlive the test.
        FightButton::SetForceStartLevelSetter(nullptr);
        GameFixture::TearDown();
    }
    engine::Button* fight = nullptr;
};

TEST_F(FightButtonTest, APressSetsTheCityFlagOnceAndLoadsTheCurrentLevel)
{
    // The stored number counts from zero: 1 leads to Level02_Yard, while the other test stores
    // nothing and gets Level01_Training.
    engine::Prefs::SetInt("currentLevel", 1);
    int flagsSet = 0;
    FightButton::SetForceStartLevelSetter([&] { ++flagsSet; });

    fight->Press();
    // No frame has run since the first press, so the city is still there to take a second one; the
    // flag count must stay at 1.
    fight->Press();
    Frames(1);

    EXPECT_EQ(flagsSet, 1);
    EXPECT_EQ(engine::SceneManager::GetActiveScene().name(), "Level02_Yard");
}

TEST_F(FightButtonTest, WithoutTheCityFlagTheLevelStillLoads)
{
    fight->Press();
    Frames(1);
    EXPECT_EQ(engine::SceneManager::GetActiveScene().name(), "Level01_Training");
}

} // namespace
} // namespace game::testing
