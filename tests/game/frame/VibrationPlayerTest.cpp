/*
 * Checks that the vibration player readies the motor, outlives its scene without piling up, and
 * allows vibration only when the stored setting and the device both permit it.
 */
#include <gtest/gtest.h>

#include "engine/device/Haptics.h"
#include "engine/scene/Objects.h"
#include "engine/storage/Prefs.h"
#include "game/GameFixture.h"
#include "game/frame/VibrationPlayer.h"

namespace game::testing {
namespace {

class Vibration : public GameFixture {};

TEST_F(Vibration, ThePlayerInitialisesTheMotorAndOutlivesTheScene)
{
    AddScene("Level", R"({"objects": [{"name": "Vibration", "components": [{"type": "VibrationPlayer"}]}]})");
    AddScene("Next", R"({"objects": []})");
    ASSERT_TRUE(engine::SceneManager::LoadSceneNow("Level"));
    EXPECT_TRUE(engine::Haptics::initialized());
    ASSERT_TRUE(engine::SceneManager::LoadSceneNow("Next"));
    EXPECT_NE(engine::FindObjectOfType<VibrationPlayer>(), nullptr);
}

TEST_F(Vibration, LevelAfterLevelOnlyOnePlayerSurvives)
{
    AddScene("Level", R"({"objects": [{"name": "Vibration", "components": [{"type": "VibrationPlayer"}]}]})");
    for (int level = 0; level < 3; ++level) {
        // Every load brings another player from the scene file while the earlier one lives on, so
        // the surplus one has to go; the frame gives its removal time to happen.
        ASSERT_TRUE(engine::SceneManager::LoadSceneNow("Level"));
        Frames(1);
    }
    EXPECT_EQ(engine::FindObjectsOfType<VibrationPlayer>().size(), 1u);
    // Counting the root objects as well catches an empty object left behind after its player
    // component is gone.
    EXPECT_EQ(engine::SceneManager::PersistentScene().GetRootGameObjects().size(), 1u);
}

TEST_F(Vibration, NoVibrationIsAllowedWithTheSettingOffOrWithoutAMotor)
{
    engine::Prefs::SetInt("HapticEnabled", 0);
    EXPECT_FALSE(VibrationPlayer::IsVibrationAllowed());
    engine::Prefs::SetInt("HapticEnabled", 1);
    EXPECT_FALSE(VibrationPlayer::IsVibrationAllowed()) << "a desktop build has no motor";
    // The setting is on but there is no motor, so both calls are expected simply to return.
    VibrationPlayer::TryVibratePop();
    VibrationPlayer::TryVibratePeek();
}

} // namespace
} // namespace game::testing
