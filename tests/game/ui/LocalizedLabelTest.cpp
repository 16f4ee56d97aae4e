/*
 * Checks that labels in the shipped level UI show the text of the current language, and what a
 * label does when its key or its text component is missing. The fixture loads the localization
 * table and registers the level scene, but each test loads its scene itself, after it has chosen a
 * language. LabelUnder then reads a label by the name of its parent object.
 */
#include <string>

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/localization/Localization.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Objects.h"
#include "engine/ui/Text.h"
#include "game/GameFixture.h"

namespace game::testing {
namespace {

// The level UI of the game, its labels shown in the language in force.
class LocalizedLabels : public GameFixture {
protected:
    void SetUp() override
    {
        GameFixture::SetUp();
        engine::Localization::LoadTable("Localization");
        AddScene("Level", R"({"objects": [{"name": "Hub", "components": [{"type": "Observer"}]},
                                          {"prefab": "prefabs/ui/LevelUI.json"}]})");
    }
    void TearDown() override
    {
        // The table and the language are global state that outlives a test, so both are put back;
        // otherwise a test that ends in CN would hand that language to the next one.
        engine::Localization::Unload();
        engine::Localization::SetLanguage("EN");
        GameFixture::TearDown();
    }
    [[nodiscard]] static std::string LabelUnder(const std::string& parent)
    {
        // Hidden texts are searched too, and only the direct parent's name counts. When nothing
        // matches, the returned sentence names the parent, so the failed comparison says what was
        // sought.
        for (engine::Text* text : engine::FindObjectsOfType<engine::Text>(true))
            if (text->transform().parent() != nullptr && text->transform().parent()->gameObject().name() == parent)
                return text->text();
        return "(no label under " + parent + ")";
    }
};

TEST_F(LocalizedLabels, TheStartAndRestartLabelsShowTheTableInTheLanguageInForce)
{
    struct Case {
        const char* language;
        const char* start;
        const char* restart;
    };
    for (const Case& c : {Case{"EN", "TAP TO START", "RESTART"}, Case{"CN", "点击开始", "重新开始"}}) {
        // The language is set before the scene loads, so the labels of the fresh scene take their
        // text in it.
        engine::Localization::SetLanguage(c.language);
        ASSERT_TRUE(engine::SceneManager::LoadSceneNow("Level"));
        EXPECT_EQ(LabelUnder("StartButton"), c.start) << c.language;
        // The restart window's labels are hidden until a loss; they take their text when shown.
        for (engine::Transform* place : engine::FindObjectsOfType<engine::Transform>(true))
            if (place->gameObject().name() == "Container")
                place->gameObject().SetActive(true);
        EXPECT_EQ(LabelUnder("RestartButton"), c.restart) << c.language;
    }
}

TEST_F(LocalizedLabels, AKeyTheTableLacksShowsTheKeyAndALabelWithoutTextIsLogged)
{
    // Known has a text but a key that is not in the table; Bare has a key that is in the table but
    // no text to write to. Known's text is the only one in the scene, so the search by type below
    // finds it.
    AddScene("Broken", R"({"objects": [{"name": "Known", "components": [{"type": "RectTransform"}, {"type": "Text"},
                                          {"type": "LocalizedLabel", "key": "No.Such.Key"}]},
                                       {"name": "Bare", "components": [{"type": "LocalizedLabel", "key": "Start.TapToStart"}]}]})");
    ASSERT_TRUE(engine::SceneManager::LoadSceneNow("Broken"));
    EXPECT_EQ(engine::FindObjectOfType<engine::Text>()->text(), "No.Such.Key");
    bool logged = false;
    // The error must name the object, so that the faulty label can be found in a scene; other
    // entries in the log do not matter.
    for (const engine::Log::Entry& entry : engine::Log::Recent())
        logged = logged || (entry.type == engine::LogType::Error && entry.message.find("LocalizedLabel 'Bare'") != std::string::npos);
    EXPECT_TRUE(logged);
}

} // namespace
} // namespace game::testing
