/*
 * Drives the developer window in a scene built from JSON: taps on a hidden button bring up a code
 * field, the right code opens the window, and its buttons then change guns, keys, the remote
 * logger, configurations and saved data. The fixture loads the scene, finds the window and the
 * field, and offers helpers that press buttons by object name and type character by character.
 * Frames have to run between some actions, since the tap count and the pause after a wrong code
 * depend on time. After another scene load the window must be looked up again, because the
 * fixture's pointer belongs to the earlier scene.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Objects.h"
#include "engine/scene/SceneManager.h"
#include "engine/storage/Prefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "game/GameFixture.h"
#include "game/devtools/DevelopWindow.h"
#include "game/devtools/RemoteLogger.h"
#include "game/frame/LevelManager.h"
#include "game/frame/Observer.h"
#include "game/progression/GunProgress.h"
#include "game/progression/PlayerWallet.h"

namespace game::testing {
namespace {

// Builds the JSON of one button with a Label child, whose text LabelOf reads. The id is what the
// window's fields refer to, while the name is the path by which ButtonNamed finds the object, so
// "Guns" and "guns" are not interchangeable.
std::string ButtonObject(const std::string& name, const std::string& id)
{
    return R"({"name": ")" + name + R"(", "components": [{"type": "RectTransform"}, {"type": "Image"}, {"type": "Button", "id": ")" + id +
           R"("}], "children": [{"name": "Label", "components": [{"type": "RectTransform"}, {"type": "Text"}]}]})";
}

// The window with the services its actions reach, as a level scene holds them.
std::string Scene()
{
    // Each "ref" in the DevelopWindow component must match an id given further down, on a button,
    // the input field or the container. The raw string is broken off where ButtonObject supplies a
    // child, so the commas between children are written by hand, and a missing one makes the JSON
    // invalid. The logger's address is on the loopback interface, so what it sends when switched
    // on does not leave the machine.
    return R"({"objects": [
  {"name": "Hub", "components": [{"type": "Observer"}]},
  {"name": "Levels", "components": [{"type": "LevelManager", "scenesLoadType": "RandomAfterLinear", "controlLevels": "data/levels/Control.json"}]},
  {"name": "Guns", "components": [{"type": "GunProgress", "progressionData": "data/ProgressionData.json"}]},
  {"name": "Remote", "components": [{"type": "RemoteMetaGameConfig", "ConfigKey": "MetaGame", "DefaultValue": 0, "MaxValue": 1}]},
  {"name": "RemoteLogger", "components": [{"type": "RemoteLogger", "googleScriptUrl": "https://127.0.0.1:9/exec"}]},
  {"name": "Window", "components": [{"type": "RectTransform"}, {"type": "DevelopWindow", "hiddenControl": {"ref": "hidden"},
     "passwordField": {"ref": "code"}, "container": {"ref": "container"}, "close": {"ref": "close"}, "unlockAllGuns": {"ref": "guns"},
     "remoteLoggerButton": {"ref": "logger"}, "getConfigFromServer": {"ref": "server"}, "switchConfigManual": {"ref": "switch"},
     "clearSavedData": {"ref": "clear"}, "add3keys": {"ref": "keys"}, "nextConfig": {"ref": "next"}}],
   "children": [
    )" + ButtonObject("HiddenControl", "hidden") + R"(,
    {"name": "CodeField", "components": [{"type": "RectTransform"}, {"type": "InputField", "id": "code", "textComponent": {"ref": "codeText"}}],
     "children": [{"name": "Text", "components": [{"type": "RectTransform"}, {"type": "Text", "id": "codeText"}]}]},
    {"name": "Container", "id": "container", "components": [{"type": "RectTransform"}], "children": [
      )" + ButtonObject("Close", "close") + "," + ButtonObject("Guns", "guns") + "," + ButtonObject("Logger", "logger") + "," +
           ButtonObject("Server", "server") + "," + ButtonObject("Switch", "switch") + "," + ButtonObject("Clear", "clear") + "," +
           ButtonObject("Keys", "keys") + "," + ButtonObject("Next", "next") + R"(]}]}
]})";
}

class DevelopWindowTest : public GameFixture {
protected:
    void SetUp() override
    {
        GameFixture::SetUp();
        // The count of wrong codes outlives a scene load, so without this reset the wrong codes of
        // an earlier test in the same process would count in this one.
        DevelopWindow::ForgetWrongCodesForTests();
        AddScene("Tools", Scene());
        ASSERT_TRUE(engine::SceneManager::LoadSceneNow("Tools"));
        Frames(1);
        window = engine::FindObjectOfType<DevelopWindow>();
        ASSERT_NE(window, nullptr);
        // The field is looked up before the taps that show it, which is why this lookup, unlike
        // the window's, passes true.
        code = engine::FindObjectOfType<engine::InputField>(true);
        ASSERT_NE(code, nullptr);
    }

    engine::Button* ButtonNamed(const std::string& name) const
    {
        // HiddenControl is a direct child of the window and the other buttons are under Container,
        // so "Keys" becomes "Container/Keys". A name that is not in the scene gives null; LabelOf
        // and Shown use the result unchecked, so their names must exist in Scene().
        engine::Transform* found = window->transform().Find(name == "HiddenControl" ? name : "Container/" + name);
        return found != nullptr ? found->gameObject().GetComponent<engine::Button>() : nullptr;
    }
    std::string LabelOf(const std::string& name) const { return ButtonNamed(name)->GetComponentInChildren<engine::Text>(true)->text(); }
    bool Shown(const std::string& name) const { return ButtonNamed(name)->gameObject().activeSelf(); }

    void Taps(int count)
    {
        // One frame passes after each press, so seven taps take seven frames, about 0.12 s at 60
        // frames a second and far below the pause that restarts the count.
        for (int i = 0; i < count; ++i) {
            ButtonNamed("HiddenControl")->Press();
            Frames(1);
        }
    }
    // Touched, then typed one character at a time, as a keyboard does.
    void Type(const std::string& text)
    {
        // Selecting the field again keeps what it already holds: a code typed as three characters
        // in one call and the fourth in the next is still complete.
        code->OnSelect();
        for (char c : text)
            code->OnTextInput(std::string(1, c));
    }
    void Open()
    {
        Taps(DevelopWindow::kTapsToShowCode);
        Type("5930");
        // ASSERT_TRUE returns from this helper only, so a test whose window did not open is marked
        // as failed but still runs on.
        ASSERT_TRUE(window->IsOpen());
    }

    DevelopWindow* window = nullptr;
    engine::InputField* code = nullptr;
};

TEST_F(DevelopWindowTest, SevenQuickTapsShowTheCodeFieldAndAPauseOfASecondStartsTheCountAgain)
{
    struct Case {
        const char* name;
        std::vector<int> tapsBetweenPauses; // each pause is 1.1 s of real time
        bool shown;
    };
    const std::vector<Case> cases = {
        {"six quick taps", {6}, false},
        {"seven quick taps", {7}, true},
        {"a pause after the third", {3, 4}, false},
        {"seven more after the pause", {3, 7}, true},
    };
    for (const Case& c : cases) {
        // Each case gets a new scene and window, so its tap count starts from zero. The framework
        // calls SetUp and TearDown as well, so SetUp runs twice in a row before the first case and
        // TearDown twice after the last; both have to bear that.
        SetUp();
        for (std::size_t i = 0; i < c.tapsBetweenPauses.size(); ++i) {
            // 66 frames are 1.1 s at 60 frames a second, just past the second that restarts the
            // count. {3, 4} therefore ends at 4, not 7, and shows nothing, while {3, 7} reaches
            // seven after the pause.
            if (i > 0)
                Frames(66);
            Taps(c.tapsBetweenPauses[i]);
        }
        EXPECT_EQ(window->IsCodeFieldShown(), c.shown) << c.name;
        EXPECT_FALSE(window->IsOpen()) << c.name;
        TearDown();
    }
}

TEST_F(DevelopWindowTest, TheRightCodeOpensTheWindowAtOnceAndNothingTypedIsShownOrLogged)
{
    int crossPromoOff = 0;
    Observer::Instance()->OnNeedDisableCrossPromo.Add([&] { ++crossPromoOff; });
    Taps(DevelopWindow::kTapsToShowCode);
    EXPECT_TRUE(code->masked());
    Type("593");
    EXPECT_EQ(code->displayText(), "***");
    EXPECT_FALSE(window->IsOpen());
    Type("0");
    EXPECT_TRUE(window->IsOpen());
    EXPECT_FALSE(window->IsCodeFieldShown());
    EXPECT_EQ(crossPromoOff, 1);
    EXPECT_EQ(code->text(), "") << "the code is not kept in the field";
    EXPECT_FALSE(engine::Log::Contains(engine::LogType::Log, "5930"));
    EXPECT_FALSE(engine::Log::Contains(engine::LogType::Warning, "5930"));
    EXPECT_FALSE(engine::Log::Contains(engine::LogType::Error, "5930"));

    window->Close();
    EXPECT_FALSE(window->IsOpen());
}

TEST_F(DevelopWindowTest, AWrongCodeIsClearedAndPausesTheFieldAndTooManyCloseItForTheRun)
{
    Taps(DevelopWindow::kTapsToShowCode);
    Type("1234");
    EXPECT_FALSE(window->IsOpen());
    EXPECT_EQ(code->text(), "");
    EXPECT_TRUE(window->IsCodeFieldShown());
    Type("5930"); // within the pause: ignored
    EXPECT_FALSE(window->IsOpen());
    // 61 frames are just over a second, enough for the pause after a wrong code to end.
    Frames(61);
    Type("5930");
    EXPECT_TRUE(window->IsOpen());

    window->Close();
    Taps(DevelopWindow::kTapsToShowCode);
    // The right code in between does not reset the count, so one wrong code is already used and
    // the loop adds kMaxWrongCodes - 1 more; with a limit of 5 it would type four. The field must
    // still be shown before each of them, and only the last one closes it.
    for (int wrong = 1; wrong < DevelopWindow::kMaxWrongCodes; ++wrong) { // "1234" was the first
        EXPECT_TRUE(window->IsCodeFieldShown()) << wrong;
        Type("0000");
        Frames(61);
    }
    EXPECT_FALSE(window->IsCodeFieldShown());
    Taps(DevelopWindow::kTapsToShowCode);
    EXPECT_FALSE(window->IsCodeFieldShown()) << "no more tries in this run";
    ASSERT_TRUE(engine::SceneManager::LoadSceneNow("Tools"));
    Frames(1);
    // The load made a new window, and `window` still points to the old one. The new window refuses
    // the taps too, so the count cannot be kept in the window object itself.
    window = engine::FindObjectOfType<DevelopWindow>();
    Taps(DevelopWindow::kTapsToShowCode);
    EXPECT_FALSE(window->IsCodeFieldShown()) << "nor in the next scene";
}

TEST_F(DevelopWindowTest, TheGunAndKeyButtonsUnlockEveryGunAndAddThreeKeysWithTheirNotice)
{
    Open();
    int keyNotices = 0;
    Observer::Instance()->OnChestKeyReceived.Add([&] { ++keyNotices; });
    // The wallet is compared with its value before the press, so the test does not depend on how
    // many keys a new game starts with. The notice is expected once for each key, not once for the
    // press.
    const int keysBefore = PlayerWallet::GetCurrency(Currency::Key);
    ButtonNamed("Keys")->Press();
    EXPECT_EQ(PlayerWallet::GetCurrency(Currency::Key), keysBefore + 3);
    EXPECT_EQ(keyNotices, 3);

    ButtonNamed("Guns")->Press();
    // Walks the table of names of GunType, so a gun added to that table is covered without a
    // change here.
    for (const auto& [gun, name] : engine::EnumNames<GunType>::kMembers) {
        EXPECT_TRUE(GunProgress::IsGunUnlockedToUse(gun)) << name;
        EXPECT_TRUE(GunProgress::IsGunUnlockedToShop(gun)) << name;
    }
}

TEST_F(DevelopWindowTest, TheLoggerButtonSwitchesTheLoggerAndShowsItsState)
{
    Open();
    auto* image = ButtonNamed("Logger")->GetComponent<engine::Image>();
    EXPECT_EQ(LabelOf("Logger"), "Remote Logger is OFF");
    ButtonNamed("Logger")->Press();
    EXPECT_EQ(engine::Prefs::GetInt("remoteLogger"), 1);
    EXPECT_TRUE(engine::FindObjectOfType<RemoteLogger>()->IsSending());
    EXPECT_EQ(LabelOf("Logger"), "Remote Logger is ON");
    // Green marks the logger as on and, further down, red as off, each with full alpha.
    EXPECT_EQ(image->color(), (engine::Color{0, 1, 0, 1}));
    ButtonNamed("Logger")->Press();
    EXPECT_EQ(engine::Prefs::GetInt("remoteLogger"), 0);
    EXPECT_EQ(LabelOf("Logger"), "Remote Logger is OFF");
    EXPECT_EQ(image->color(), (engine::Color{1, 0, 0, 1}));
}

TEST_F(DevelopWindowTest, TheConfigurationButtonsSwitchByHandAndGiveTheValueBackToTheServer)
{
    Open();
    EXPECT_EQ(window->CurrentConfigKey(), "MetaGame");
    EXPECT_TRUE(Shown("Switch"));
    EXPECT_FALSE(Shown("Server"));
    // The scene gives this configuration the default 0 and the maximum 1, so one switch by hand
    // takes it from 0 to 1.
    ButtonNamed("Switch")->Press();
    EXPECT_EQ(LabelOf("Switch"), "Switch MetaGame config\n<color=green>Current</color> config is set manually\n<color=green>Current</color>: 1");
    // The fallback of -100 lies outside the range 0 to 1, so a key that was not written cannot
    // pass for a stored value.
    EXPECT_EQ(engine::Prefs::GetInt("ManualMetaGameConfig", -100), 1);
    EXPECT_TRUE(Shown("Server"));
    EXPECT_EQ(LabelOf("Server"), "Get MetaGame config from server");
    ButtonNamed("Server")->Press();
    EXPECT_FALSE(Shown("Server"));
    EXPECT_EQ(LabelOf("Switch"), "Switch MetaGame config\n<color=green>Current</color> config is set by server\n<color=green>Current</color>: 0");

    // The test asks that the key changes and that the Switch label follows it, not which key comes
    // next, so the order of the configurations may change.
    ButtonNamed("Next")->Press();
    EXPECT_NE(window->CurrentConfigKey(), "MetaGame");
    EXPECT_NE(LabelOf("Switch").find(window->CurrentConfigKey()), std::string::npos);
}

TEST_F(DevelopWindowTest, ClearingTheSavedDataRemovesTheGamesKeysAndStartsFromTheFirstLevel)
{
    Open();
    // Read before the clearing, while this test has not moved the level progress on, to have the
    // name that the cleared game must start with.
    const std::string firstLevel = engine::FindObjectOfType<LevelManager>()->NextSceneName();
    // Switching the logger on writes its key, so the check below shows that clearing removed it
    // and not that it was absent from the start.
    ButtonNamed("Logger")->Press();
    engine::Prefs::SetInt("Money", 500);
    engine::Prefs::SetInt("ManualMetaGameConfig", 1);
    engine::Prefs::SetString("LastDailyRewardDate", "2026-12-25 10:00:00");
    ButtonNamed("Clear")->Press();
    for (const char* key : {"Money", "ManualMetaGameConfig", "LastDailyRewardDate", "remoteLogger"})
        EXPECT_FALSE(engine::Prefs::HasKey(key)) << key;
    // Frames run before the scene is checked, as the load the button asks for need not be finished
    // when Press returns.
    Frames(2);
    EXPECT_EQ(engine::SceneManager::GetActiveScene().name(), firstLevel);
    const DevelopWindow* levelWindow = engine::FindObjectOfType<DevelopWindow>(); // the level's own, closed
    ASSERT_NE(levelWindow, nullptr);
    EXPECT_FALSE(levelWindow->IsOpen());
}

} // namespace
} // namespace game::testing
