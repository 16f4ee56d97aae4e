/*
 * Checks the road of five level blocks on the main screen: its fill, what its blocks show and how
 * it moves on. The scene is put together from strings so that the blocks and the references to
 * them match the road length in the code. Progress lives in the stored preferences, so the tests
 * reload the scene to play the next visit to the main screen. Raising the next-scene event moves
 * the road on, while raising the restart event leaves it where it is.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/scene/Objects.h"
#include "engine/scene/SceneManager.h"
#include "engine/storage/Prefs.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/frame/GameConstants.h"
#include "game/frame/LevelManager.h"
#include "game/frame/Observer.h"
#include "game/progression/GunProgress.h"
#include "game/progression/NextNewGunForBonus.h"
#include "game/remote/RemoteFixture.h"
#include "game/ui/bars/BarTestKinds.h"
#include "game/ui/bars/GlobalLevelProgressBar.h"

namespace game::testing {
namespace {

// Six levels: a bonus level third, a boss level fourth; the first is not played again.
constexpr const char* kLevels = R"([{"sceneName": "Level01_Training"}, {"sceneName": "Level02_Yard", "repeatable": true},
  {"sceneName": "Bonus_Arena", "repeatable": true}, {"sceneName": "Level03_Boss", "repeatable": true},
  {"sceneName": "Level04_Depot", "repeatable": true}, {"sceneName": "Level05_Yard", "repeatable": true}])";

// One block object with its number text and its boss, bonus and gun pictures. The index is
// appended to every id, such as "text2" or "gun2", and RoadScene refers to the parts by these same
// ids, so both must change together.
std::string Block(int i)
{
    const std::string n = std::to_string(i);
    return R"({"name": "Block)" + n + R"(", "children": [
      {"name": "Number", "components": [{"type": "Text", "id": "text)" + n + R"("}]},
      {"name": "Boss", "id": "boss)" + n + R"("}, {"name": "Bonus", "id": "bonus)" + n + R"("}, {"name": "Gun", "id": "gun)" + n + R"(", "components": [{"type": "Image"}]}]})";
}

// Builds two lists in step: the references for the bar's progressBlocks and the child objects they
// point to. The level list holds the bonus scene that BonusLevelLoader also names, which is how
// the third block becomes a bonus block.
std::string RoadScene()
{
    std::string blocks;
    std::string children;
    for (int i = 0; i < GlobalLevelProgressBar::kRoadLength; ++i) {
        const std::string n = std::to_string(i);
        // The comma goes before every entry but the first, since JSON allows none after the last.
        blocks += std::string(i > 0 ? ", " : "") + R"({"levelText": {"ref": "text)" + n + R"("}, "bossImage": {"ref": "boss)" + n +
                  R"("}, "bonusImage": {"ref": "bonus)" + n + R"("}, "gunImage": {"ref": "gun)" + n + R"("}})";
        children += std::string(i > 0 ? ", " : "") + Block(i);
    }
    return std::string(R"({"objects": [
  {"name": "Frame", "components": [{"type": "Observer"}, {"type": "UpdateManager"}, {"type": "UsefulMethods"}, {"type": "GameConstants"},
    {"type": "LevelManager", "id": "levels", "scenesLoadType": "Linear", "playableLevels": )") +
           kLevels + R"(},
    {"type": "BonusLevelLoader", "levelManager": {"ref": "levels"}, "bonusLevels": [{"sceneName": "Bonus_Arena"}]},
    {"type": "PlayerProgress", "progressionData": "data/ProgressionData.json"},
    {"type": "GunProgress", "progressionData": "data/ProgressionData.json"}]},
  {"name": "Road", "components": [{"type": "Image", "id": "fill"},
    {"type": "GlobalLevelProgressBar", "progressBarImage": {"ref": "fill"}, "progressBlocks": [)" +
           blocks + R"(]}], "children": [)" + children + "]}]}";
}

class GlobalLevelProgressBarTest : public RemoteFixture {
protected:
    void SetUp() override
    {
        RemoteFixture::SetUp();
        AddScene("Bonus_Arena", R"({"objects": []})");
        AddScene("Road", RoadScene());
    }

    GlobalLevelProgressBar& LoadMainScreen()
    {
        // Throws instead of using ASSERT_TRUE, which needs a function returning void. The last
        // logged error goes into the message, so a mistake in the assembled scene text can be
        // found.
        if (!engine::SceneManager::LoadSceneNow("Road"))
            throw std::runtime_error("the road scene does not load: " + LastError());
        Frames(1);
        return *engine::FindObjectOfType<GlobalLevelProgressBar>(true);
    }
    static std::string LastError()
    {
        // Walks from the newest entry back, so the error returned is the latest one.
        for (auto it = engine::Log::Recent().rbegin(); it != engine::Log::Recent().rend(); ++it)
            if (it->type == engine::LogType::Error)
                return it->message;
        return "no error logged";
    }

    // What each block shows: its number, or "boss", "bonus", "gun".
    static std::vector<std::string> Blocks(const GlobalLevelProgressBar& road)
    {
        std::vector<std::string> shown;
        // The pictures are asked before the number, so a block that shows a picture is reported by
        // it even if its number is active as well.
        for (const GlobalLevelProgressBarBlock& block : road.progressBlocks) {
            if (block.bossImage->activeSelf())
                shown.emplace_back("boss");
            else if (block.bonusImage->activeSelf())
                shown.emplace_back("bonus");
            else if (block.gunImage->activeSelf())
                shown.emplace_back("gun");
            else if (block.levelText->gameObject().activeSelf())
                shown.push_back(block.levelText->text());
            else
                shown.emplace_back("nothing");
        }
        return shown;
    }

    // Gives -1 for a key that was never written, which tells it apart from a stored 0.
    static int Stored(std::string_view key) { return engine::Prefs::GetInt(key, -1); }
};

TEST_F(GlobalLevelProgressBarTest, TheFillOfEachPositionOfTheRoad)
{
    struct Row {
        int position;
        float atStart, atGameStart;
    };
    // Positions 1 to 5 are on the road. 0, 6 and -3 lie outside it and give an empty fill, not the
    // nearest valid one.
    for (const Row& row : {Row{1, 0.14f, 0.185f}, Row{2, 0.355f, 0.4f}, Row{3, 0.57f, 0.61f}, Row{4, 0.785f, 0.825f}, Row{5, 1.0f, 1.0f},
                           Row{0, 0.0f, 0.0f}, Row{6, 0.0f, 0.0f}, Row{-3, 0.0f, 0.0f}}) {
        EXPECT_FLOAT_EQ(GlobalLevelProgressBar::FillAtStart(row.position), row.atStart) << row.position;
        EXPECT_FLOAT_EQ(GlobalLevelProgressBar::FillAtGameStart(row.position), row.atGameStart) << row.position;
    }
}

TEST_F(GlobalLevelProgressBarTest, OverALongWalkTheRoadMovesOnePositionPerLevelLeftAndStartsAfreshAfterFive)
{
    // Shown level numbers advance on every level but the bonus one.
    const std::vector<std::string> firstRoad{"1", "2", "bonus", "boss", "4"};
    // Boss levels take a shown number and bonus levels do not: 7 is hidden behind the boss
    // picture, so the block after it shows 8.
    const std::vector<std::string> secondRoad{"5", "6", "bonus", "boss", "8"};
    int shownLevel = 1;
    for (int left = 0; left < 12; ++left) {
        engine::Prefs::SetInt(GameConstants::PrefsCurrentUILevel, shownLevel);
        GlobalLevelProgressBar& road = LoadMainScreen();
        // Twelve levels give the positions 1 to 5 twice and then 1 and 2; with 7 levels left
        // behind, 7 % 5 + 1 is 3, the bonus block.
        const int position = left % 5 + 1;
        SCOPED_TRACE("levels left " + std::to_string(left));
        // Nothing is stored on the first visit, so -1 comes back although the bar already shows
        // position 1.
        EXPECT_EQ(Stored(GameConstants::PrefsGlobalProgressCurrentLevel), left == 0 ? -1 : position);
        EXPECT_FLOAT_EQ(Fill(road), GlobalLevelProgressBar::FillAtStart(position));
        if (left < 5) {
            EXPECT_EQ(Blocks(road), firstRoad);
        } else if (left < 10) {
            EXPECT_EQ(Blocks(road), secondRoad);
        }

        Observer::Instance()->OnStartGame.Raise();
        // Starting the game moves the fill a little further within the same position, at position
        // 2 from 0.355 to 0.4.
        EXPECT_FLOAT_EQ(Fill(road), GlobalLevelProgressBar::FillAtGameStart(position));
        Observer::Instance()->CallOnWinLevel();
        EXPECT_FALSE(road.gameObject().activeSelf());
        // The main screen of the next level is loaded by the test, not by the level sequence.
        LevelManager::Instance()->SetEnabled(false);
        // This event stores the step to the next position, which the next pass reads after loading
        // the scene again.
        Observer::Instance()->OnLoadNextScene.Raise();
        // After the first round the first level is skipped: the bonus level is played third of
        // every five, and it does not count as a shown level.
        if ((left - 1) % 5 != 1)
            ++shownLevel;
    }
    // Roads begin at the 1st, 6th and 11th level, so the third one is under way after twelve. The
    // shown number of its first level is 9, because the two bonus levels before it were not
    // counted.
    EXPECT_EQ(Stored(GameConstants::PrefsGlobalProgressFirstLevel), 11);
}

TEST_F(GlobalLevelProgressBarTest, ARestartDoesNotMoveTheRoad)
{
    LoadMainScreen();
    Observer::Instance()->OnStartGame.Raise();
    Observer::Instance()->CallOnLoseLevel();
    LevelManager::Instance()->SetEnabled(false);
    // The restart event takes the place of the next-scene event here, so the following load must
    // find the road still at position 1.
    Observer::Instance()->OnRestartScene.Raise();
    GlobalLevelProgressBar& road = LoadMainScreen();
    EXPECT_FLOAT_EQ(Fill(road), GlobalLevelProgressBar::FillAtStart(1));
}

TEST_F(GlobalLevelProgressBarTest, WhenBonusLevelsLendGunsABonusBlockShowsTheGunInstead)
{
    // The config has to be ready before the road is loaded, because it decides what a bonus block
    // shows.
    LoadConfigScene(R"({"type": "RemoteUnlockingElementsConfig", "defaultConfig": "ElementsOnBonusLevels", "forceUseDefaultConfig": true})");
    BecomeReady();
    GlobalLevelProgressBar& road = LoadMainScreen();
    EXPECT_EQ(Blocks(road), (std::vector<std::string>{"1", "2", "gun", "boss", "4"}));
    const engine::Image* picture = road.progressBlocks[2].gunImage->GetComponent<engine::Image>();
    ASSERT_NE(picture, nullptr);
    // Without this check two empty sprite names would compare equal below and the test would pass
    // with no picture.
    EXPECT_FALSE(picture->sprite().empty());
    EXPECT_EQ(picture->sprite(), GunProgress::GunImage(static_cast<GunType>(NextNewGunForBonus::NextNewGun()))) << "the block shows the next new gun";
}

} // namespace
} // namespace game::testing
