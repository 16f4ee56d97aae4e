/*
 * Checks that a level number view writes the stored shown level number into the texts it has. The
 * scene holds one view with both text fields set and one with just the second, so a view must cope
 * with a field left empty.
 */
#include <gtest/gtest.h>

#include "engine/scene/Objects.h"
#include "engine/scene/SceneManager.h"
#include "engine/storage/Prefs.h"
#include "engine/ui/Text.h"
#include "game/GameFixture.h"
#include "game/frame/GameConstants.h"
#include "game/ui/bars/LevelNumberView.h"

namespace game::testing {
namespace {

class LevelNumberViewTest : public GameFixture {};

TEST_F(LevelNumberViewTest, EveryTextThatIsPresentShowsTheShownLevelNumber)
{
    // Stored before the scene is loaded, since the views fill their texts during the load and no
    // frame is run afterwards.
    engine::Prefs::SetInt(GameConstants::PrefsCurrentUILevel, 9);
    AddScene("Main", R"({"objects": [
      {"name": "Frame", "components": [{"type": "Observer"}, {"type": "PlayerProgress", "progressionData": "data/ProgressionData.json"}]},
      {"name": "Both", "components": [{"type": "Text", "id": "a"}, {"type": "LevelNumberView", "levelText": {"ref": "a"}, "levelTextTMP": {"ref": "b"}}],
       "children": [{"name": "Rich", "components": [{"type": "Text", "id": "b"}]}]},
      {"name": "OnlyRich", "components": [{"type": "Text", "id": "c"}, {"type": "LevelNumberView", "levelTextTMP": {"ref": "c"}}]}]})");
    ASSERT_TRUE(engine::SceneManager::LoadSceneNow("Main"));
    for (const LevelNumberView* view : engine::FindObjectsOfType<LevelNumberView>()) {
        // The view named OnlyRich has no levelText, so that pointer is null and is skipped.
        for (const engine::Text* text : {view->levelText.Get(), view->levelTextTMP.Get()})
            if (text != nullptr) {
                EXPECT_EQ(text->text(), "9") << view->gameObject().name();
            }
    }
}

} // namespace
} // namespace game::testing
