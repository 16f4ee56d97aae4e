/*
 * Loads a small scene through the engine, then reads and changes it through the inspector model's
 * free functions: the scene tree, field tables, preference rows and level controls. Tests pick a
 * component by type name or engine lookup, list its fields as rows of text, write text back, and
 * compare the next row shown or the live member. The expected tables quote values from the scene
 * text, so the two must be changed together.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/inspector/InspectorModel.h"
#include "engine/core/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Objects.h"
#include "engine/scene/SceneManager.h"
#include "engine/storage/Prefs.h"
#include "engine/storage/PrefsKeys.h"
#include "engine/ui/Text.h"
#include "game/GameFixture.h"
#include "game/devtools/RemoteLogger.h"
#include "game/enemies/LookAtTarget.h"
#include "game/frame/Observer.h"
#include "game/frame/Settings.h"
#include "game/remote/RemoteMetaGameConfig.h"

namespace app::inspector {
namespace {

// Panel is inactive and has a child, which gives the tree test both its off and hidden marks. Two
// components refer to Panel by id, while the soundButton of Settings is left out to give an unset
// reference. The 0.1 in lookOffset has no exact float form, so it shows whether values are printed
// as written.
constexpr const char* kScene = R"({"objects": [
  {"name": "Hub", "components": [{"type": "Observer"}]},
  {"name": "Remote", "components": [{"type": "RemoteMetaGameConfig", "ConfigKey": "MetaGame", "DefaultValue": 0, "MaxValue": 1},
                                    {"type": "RemoteLogger", "googleScriptUrl": "https://logs.test/exec"}]},
  {"name": "Canvas", "children": [
    {"name": "SettingsWindow", "components": [{"type": "Settings", "field": {"ref": "panel"}, "onColor": [0, 1, 0.5, 1]}], "children": [
      {"name": "Panel", "id": "panel", "active": false, "children": [{"name": "Title", "components": [{"type": "Text", "text": "Settings"}]}]}]}]},
  {"name": "Head", "components": [{"type": "LookAtTarget", "lookOffset": [0, 0.1, -2.5], "lookAtTarget": {"ref": "panel"}, "canLookAt": true}]}
]})";

class Inspector : public game::testing::GameFixture {
protected:
    // The base set-up runs first because adding and loading the scene build on it. If the load
    // fails, the fatal assertion leaves SetUp and the test body is skipped, so tests may count on
    // the scene being there.
    void SetUp() override
    {
        GameFixture::SetUp();
        AddScene("Level", kScene);
        ASSERT_TRUE(engine::SceneManager::LoadSceneNow("Level"));
        Frames(1);
    }

    // Walks the same tree the inspector shows, so it also reaches components under inactive
    // objects, such as the Text below Panel. Returns the first match in tree order, or null. The
    // object keeps ownership, so the pointer is good only while the component lives.
    static engine::Component* Find(const std::string& type)
    {
        for (const SceneTreeRow& row : SceneTree())
            for (const auto& candidate : row.object.Get()->components())
                if (ComponentTypeName(*candidate) == type)
                    return candidate.get();
        return nullptr;
    }

    // Returns a pointer into the caller's vector, or null when no row has the name. A table passed
    // as a temporary lasts only to the end of the full expression, so such a result must be used
    // at once and not stored.
    static const FieldRow* Row(const std::vector<FieldRow>& rows, const std::string& name)
    {
        const auto found = std::find_if(rows.begin(), rows.end(), [&](const FieldRow& row) { return row.name == name; });
        return found != rows.end() ? &*found : nullptr;
    }
};

TEST_F(Inspector, TheSceneTreeListsEveryObjectDepthFirstWithItsActiveFlags)
{
    std::vector<std::string> shown;
    // Title is at depth 3, so it gets six spaces. Its own flag is on, so it shows only the hidden
    // mark that comes from Panel, while Panel shows both.
    for (const SceneTreeRow& row : SceneTree())
        shown.push_back(std::string(static_cast<std::size_t>(row.depth) * 2, ' ') + row.name + (row.activeSelf ? "" : " (off)") +
                        (row.activeInHierarchy ? "" : " [hidden]"));
    // The remote logger keeps its object across scene loads: it is listed with the persistent scene.
    EXPECT_EQ(shown, (std::vector<std::string>{"Hub", "Canvas", "  SettingsWindow", "    Panel (off) [hidden]", "      Title [hidden]", "Head", "Remote"}));
}

TEST_F(Inspector, TheFieldTableListsEveryRegisteredFieldWithItsKindAndWhetherItIsWrittenHere)
{
    struct Case {
        const char* component;
        const char* field;
        const char* kind;
        bool editable;
        const char* value; // as the live object holds it
    };
    // The scene text does not set readinessTimeoutSeconds, richText or alignment, so those rows
    // expect the values the components start with. Numbers show a decimal part even when whole, as
    // in 10.0, but whole-number fields do not.
    const std::vector<Case> cases = {
        {"RemoteMetaGameConfig", "ConfigKey", "text", true, "MetaGame"},
        {"RemoteMetaGameConfig", "MaxValue", "whole number", true, "1"},
        {"RemoteMetaGameConfig", "readinessTimeoutSeconds", "number", true, "10.0"},
        {"RemoteLogger", "googleScriptUrl", "text", false, "(hidden)"},
        {"Settings", "onColor", "colour", true, "[0.0, 1.0, 0.5, 1.0]"},
        // A reference shows the object it points at; an unset one says so.
        {"Settings", "field", "reference or asset", false, "Panel"},
        {"Settings", "soundButton", "reference or asset", false, "(none)"},
        {"Text", "text", "text", true, "Settings"},
        {"Text", "richText", "true or false", true, "true"},
        {"Text", "alignment", "member name", true, "UpperLeft"},
        // A float shows as the decimal the file wrote, not as the double it widens to.
        {"LookAtTarget", "lookOffset", "vector 3", true, "[0.0, 0.1, -2.5]"},
        {"LookAtTarget", "canLookAt", "true or false", true, "true"},
        {"LookAtTarget", "lookAtTarget", "reference or asset", false, "Panel"},
    };
    for (const Case& c : cases) {
        engine::Component* component = Find(c.component);
        ASSERT_NE(component, nullptr) << c.component;
        // Kept in a local because the row found next points into it.
        const std::vector<FieldRow> rows = FieldTable(*component);
        const FieldRow* row = Row(rows, c.field);
        ASSERT_NE(row, nullptr) << c.component << "." << c.field;
        EXPECT_EQ(row->kind, c.kind) << c.component << "." << c.field;
        EXPECT_EQ(row->editable, c.editable) << c.component << "." << c.field;
        EXPECT_EQ(row->value, c.value) << c.component << "." << c.field;
        EXPECT_FALSE(row->owner.empty()) << c.component << "." << c.field;
    }
    // Asking leaves the live values alone: the kind is probed on a fresh object of the type.
    EXPECT_EQ(engine::FindObjectOfType<game::RemoteMetaGameConfig>()->ConfigKey, "MetaGame");
    // The reference must still resolve after its owner's table has been built.
    EXPECT_NE(engine::FindObjectOfType<game::Settings>()->field.Get(), nullptr);
}

TEST_F(Inspector, PlainFieldsAreWrittenThroughTheLoaderAndWrongValuesAreRefusedWithTheReason)
{
    auto* config = engine::FindObjectOfType<game::RemoteMetaGameConfig>();
    auto* settings = engine::FindObjectOfType<game::Settings>();
    // Title hangs under the inactive Panel, so this lookup asks for inactive objects as well.
    auto* title = engine::FindObjectOfType<engine::Text>(true);
    struct Case {
        engine::Component* component;
        const char* field;
        const char* text;
        // Empty means the write must be accepted.
        std::optional<std::string> refusal; // a part of the reason
    };
    // The cases run in order on the same live objects. Refused writes to MaxValue, alignment and
    // onColor come after an accepted one, so the checks after the loop also prove that a refusal
    // changes nothing: MaxValue becomes 3, then 2.5 and lots are refused, and it is still 3.
    const std::vector<Case> cases = {
        {config, "MaxValue", "3", std::nullopt},
        {config, "ConfigKey", "City", std::nullopt},
        {title, "text", "\"quoted\"", std::nullopt},
        {settings, "onColor", "[1, 0, 0]", std::nullopt},
        {title, "alignment", "MiddleCenter", std::nullopt},
        {title, "alignment", "Sideways", "not a member"},
        {config, "MaxValue", "2.5", "whole number"},
        {config, "MaxValue", "lots", "not a value"},
        {settings, "onColor", "[1, 0]", "colour"},
        {settings, "field", "{\"ref\": \"panel\"}", "plain fields"},
        {config, "noSuchField", "1", "no field"},
    };
    for (const Case& c : cases) {
        const std::optional<std::string> refused = WriteField(*c.component, c.field, c.text);
        if (c.refusal) {
            ASSERT_TRUE(refused.has_value()) << c.field << " = " << c.text;
            EXPECT_NE(refused->find(*c.refusal), std::string::npos) << *refused;
        } else {
            EXPECT_EQ(refused, std::nullopt) << c.field << " = " << c.text;
        }
    }
    EXPECT_EQ(config->MaxValue, 3);
    EXPECT_EQ(config->ConfigKey, "City");
    // Text may be entered bare, like City, or in quotes, which are not stored.
    EXPECT_EQ(title->text(), "quoted");
    EXPECT_EQ(title->alignment(), engine::TextAnchor::MiddleCenter);
    // Three numbers are enough for a colour, and alpha then becomes 1. Two are refused.
    EXPECT_EQ(settings->onColor, (engine::Color{1, 0, 0, 1}));
}

// What the line shows is what it takes back: entering a plain field's shown value unchanged
// leaves the field as it was, for every plain field of every component in the scene.
TEST_F(Inspector, EveryPlainValueShownWritesBackToTheSameValue)
{
    for (const SceneTreeRow& tree : SceneTree())
        for (const auto& component : tree.object.Get()->components())
            for (const FieldRow& row : FieldTable(*component)) {
                // References and the hidden endpoint are not editable, and the text they show is
                // not a value to write back.
                if (!row.editable)
                    continue;
                const std::string where = ComponentTypeName(*component) + "." + row.name + " = " + row.value;
                EXPECT_EQ(WriteField(*component, row.name, row.value), std::nullopt) << where;
                // The loop's row comes from the table built before the write, so this compares the
                // old text with a freshly read one.
                EXPECT_EQ(Row(FieldTable(*component), row.name)->value, row.value) << where;
            }
}

TEST_F(Inspector, AWrittenFieldShowsItsNewValueAndAReferenceFollowsItsObject)
{
    auto* look = engine::FindObjectOfType<game::LookAtTarget>();
    ASSERT_EQ(WriteField(*look, "lookOffset", "[1, 2.25, 0.3]"), std::nullopt);
    ASSERT_EQ(WriteField(*look, "canLookAt", "false"), std::nullopt);
    // The 1 comes back as 1.0. A float cannot hold 0.3 exactly, yet the row shows 0.3 and not the
    // longer decimal it widens to.
    EXPECT_EQ(Row(FieldTable(*look), "lookOffset")->value, "[1.0, 2.25, 0.3]");
    EXPECT_EQ(Row(FieldTable(*look), "canLookAt")->value, "false");
    // A renamed target shows its new name; a destroyed one shows as unset, never a stale name.
    look->lookAtTarget.Get()->gameObject().SetName("Renamed");
    EXPECT_EQ(Row(FieldTable(*look), "lookAtTarget")->value, "Renamed");
    engine::Destroy(&look->lookAtTarget.Get()->gameObject());
    // The row is read only after a frame has run, so nothing is claimed about what it shows
    // between the destroy call and then. The field itself is never reassigned; its target has
    // simply gone.
    Frames(1);
    EXPECT_EQ(Row(FieldTable(*look), "lookAtTarget")->value, "(none)");
}

TEST_F(Inspector, TheLoggersEndpointIsNeitherShownNorWritten)
{
    engine::Component* logger = Find("RemoteLogger");
    ASSERT_NE(logger, nullptr);
    const std::vector<FieldRow> rows = FieldTable(*logger);
    const FieldRow* endpoint = Row(rows, "googleScriptUrl");
    ASSERT_NE(endpoint, nullptr);
    EXPECT_EQ(endpoint->value, "(hidden)");
    EXPECT_FALSE(endpoint->editable);
    // Any refusal will do here; the wording of the reason is not checked.
    EXPECT_TRUE(WriteField(*logger, "googleScriptUrl", "https://elsewhere.test/exec").has_value());
    // Every row is searched, not just the endpoint's, so the address cannot show up under another
    // field unnoticed.
    for (const FieldRow& row : rows)
        EXPECT_EQ(row.value.find("logs.test"), std::string::npos) << row.name;
}

TEST_F(Inspector, ThePreferenceRowsShowEachKeyWithItsKindAndEditKeepsTheKind)
{
    engine::Prefs::SetInt("Money", 250);
    engine::Prefs::SetString("LastDailyRewardDate", "2026-12-25 10:00:00");
    // SetPref takes text and keeps the kind a key already has: Money stays a number, and
    // LastDailyRewardDate stays text although 12 looks like one. NewKey has no earlier kind, so
    // its 7 is stored as a number.
    SetPref("Money", "900");
    SetPref("LastDailyRewardDate", "12");
    SetPref("NewKey", "7");
    // The rows are compared as a whole list below, so this key must not be among them.
    DeletePref("remoteLogger");
    const std::vector<PrefRow> rows = PrefsRows();
    std::vector<std::string> shown;
    for (const PrefRow& row : rows)
        shown.push_back(row.key + (row.isText ? " text " : " int ") + row.value);
    // Rows are expected in alphabetical order of key, not in the order they were set.
    EXPECT_EQ(shown, (std::vector<std::string>{"LastDailyRewardDate text 12", "Money int 900", "NewKey int 7"}));
    EXPECT_FALSE(engine::Log::Contains(engine::LogType::Warning, "LastDailyRewardDate")) << "listing reads no text as a number";
    EXPECT_FALSE(engine::Log::Contains(engine::LogType::Error, "LastDailyRewardDate"));
}

TEST_F(Inspector, WinAndLoseGoThroughTheHubAndTheTimeScaleIsSet)
{
    std::vector<std::string> told;
    // Both handlers hold a reference to the local list, so the hub must not raise these events
    // once the test body has ended.
    game::Observer::Instance()->OnWinLevel.Add([&] { told.emplace_back("win"); });
    game::Observer::Instance()->OnLoseLevel.Add([&] { told.emplace_back("lose"); });
    game::Observer::Instance()->OnStartGame.Raise();
    // Both calls return true although the lose handler never runs, so the result does not tell
    // whether that ending took effect.
    EXPECT_TRUE(WinLevel());
    EXPECT_TRUE(LoseLevel()); // the hub lets only the first end of a level act
    EXPECT_EQ(told, std::vector<std::string>{"win"});
    SetTimeScale(0.25f);
    EXPECT_FLOAT_EQ(CurrentTimeFigures().timeScale, 0.25f);
    SetTimeScale(-1.0f);
    // A negative scale is stored as 0, which stops time instead of running it backwards.
    EXPECT_FLOAT_EQ(CurrentTimeFigures().timeScale, 0.0f);
    // The fixed step still reads 20 ms with the scale at 0, so the figure is not multiplied by the
    // time scale.
    EXPECT_FLOAT_EQ(CurrentTimeFigures().fixedStepMilliseconds, 20.0f);
}

} // namespace
} // namespace app::inspector
