/*
 * Tests the strip of gun buttons on the level screen: selecting by tap, arrow and drag, locking,
 * scaling, and when the strip is visible. Tests prepare unlocks and the stored selection first,
 * then raise OnStartGame, which fills and shows the slider from that state. Results are read from
 * three places that must agree: the stored last selected gun, the events on the Observer hub and
 * the look of the buttons. The drag tests build on a strip with a locked gun between owned ones.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/data/EnumNames.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Objects.h"
#include "engine/scene/SceneManager.h"
#include "engine/storage/Prefs.h"
#include "engine/ui/Button.h"
#include "engine/input/Input.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/frame/Observer.h"
#include "game/player/GunsHolder.h"
#include "game/progression/GunProgress.h"
#include "game/ui/GunButton.h"
#include "game/ui/GunButtonsHolder.h"
#include "game/ui/MainScreenFixture.h"

namespace game::testing {
namespace {

// The shipped level screen: the slider fills when the level starts.
class GunButtonsHolderTest : public MainScreenFixture {
protected:
    // Visits the screen again on every call, so a test changes unlocks or the stored selection
    // first and then calls this to see them on the strip. Work with the slider returned last, not
    // with one from an earlier call.
    GunButtonsHolder& StartLevel()
    {
        Visit();
        Observer::Instance()->OnStartGame.Raise();
        auto* slider = engine::FindObjectOfType<GunButtonsHolder>(true);
        // Throws instead of using a fatal assertion, because those can only be used in functions
        // returning void and this one returns a reference.
        if (slider == nullptr)
            throw std::runtime_error("no gun slider");
        return *slider;
    }
    static GunButton& ButtonOf(const GunButtonsHolder& slider, GunType gun)
    {
        for (const engine::Ref<GunButton>& button : slider.Buttons())
            if (button && button->Gun() == gun)
                return *button;
        throw std::runtime_error("no button for the gun");
    }
    // Every gun change the hub carries, in order.
    void RecordChanges()
    {
        Observer::Instance()->OnChangeGun.Add([this](GunType gun) { changes.push_back(gun); });
    }
    static bool Selected(const GunButton& button) { return button.image->color() == GunButton::kSelectedTint; }
    // Looks through errors only; a warning with the same text does not count.
    [[nodiscard]] static bool Logged(const std::string& part)
    {
        const auto& recent = engine::Log::Recent();
        return std::any_of(recent.begin(), recent.end(), [&](const engine::Log::Entry& e) {
            return e.type == engine::LogType::Error && e.message.find(part) != std::string::npos;
        });
    }

    // Stays empty until RecordChanges is called, so the gun changes raised by starting the level
    // are left out.
    std::vector<GunType> changes;
};

TEST_F(GunButtonsHolderTest, ATapOnAnOwnedGunSelectsItAndTheSelectionSurvivesAReload)
{
    Visit();
    // Unlocked before the level starts, so the strip opens with this gun selected and the later
    // tap on the first gun is a real change.
    GunProgress::Instance()->UnlockGunToUse(GunType::LightningGun);
    GunButtonsHolder& slider = StartLevel();
    ASSERT_TRUE(slider.gameObject().activeSelf());
    const GunType first = GunProgress::FirstStepGun();
    EXPECT_TRUE(Selected(ButtonOf(slider, GunType::LightningGun)));
    RecordChanges();
    std::vector<GunType> chosen;
    Observer::Instance()->OnPlayerSelectedGun.Add([&chosen](GunType gun) { chosen.push_back(gun); });

    ASSERT_TRUE(ButtonOf(slider, first).button->Press());
    EXPECT_EQ(changes, std::vector<GunType>{first});
    EXPECT_EQ(chosen, std::vector<GunType>{first});
    EXPECT_EQ(GunsHolder::LastSelectedGun(), first);
    EXPECT_TRUE(Selected(ButtonOf(slider, first)));
    EXPECT_FALSE(Selected(ButtonOf(slider, GunType::LightningGun)));
    // The gun already held: nothing more is raised.
    ButtonOf(slider, first).button->Press();
    EXPECT_EQ(changes.size(), 1U);

    // Nothing is stored by hand here: the second start has to find the selection that the tap left
    // behind, although the other gun is owned too.
    GunButtonsHolder& reloaded = StartLevel();
    EXPECT_EQ(GunsHolder::LastSelectedGun(), first);
    EXPECT_TRUE(Selected(ButtonOf(reloaded, first)));
    EXPECT_FALSE(Selected(ButtonOf(reloaded, GunType::LightningGun)));
}

TEST_F(GunButtonsHolderTest, ALockedGunShowsItsLockAndRefusesTapsAndArrows)
{
    GunButtonsHolder& slider = StartLevel();
    const GunType first = GunProgress::FirstStepGun();
    RecordChanges();
    int lockedSeen = 0;
    for (const engine::Ref<GunButton>& ref : slider.Buttons()) {
        GunButton& button = *ref;
        // The first step gun counts as usable whether or not an unlock is recorded for it.
        const bool usable = button.Gun() == first || GunProgress::IsGunUnlockedToUse(button.Gun());
        EXPECT_EQ(button.IsLocked(), !usable) << engine::EnumName(button.Gun());
        EXPECT_EQ(button.lockMark->activeSelf(), !usable) << engine::EnumName(button.Gun());
        if (!usable) {
            ++lockedSeen;
            // The refusal is checked after the loop, where changes must still be empty and the
            // stored gun still the first.
            button.button->Press();
        }
    }
    // Without a locked gun the loop would press nothing and the test would pass without proving
    // anything.
    ASSERT_GT(lockedSeen, 0) << "the shipped progression starts with locked guns";
    // Both directions are tried, as every other gun may be locked and an arrow must then leave the
    // selection alone.
    slider.SwitchGunByArrow(1);
    slider.SwitchGunByArrow(-1);
    EXPECT_TRUE(changes.empty());
    EXPECT_EQ(GunsHolder::LastSelectedGun(), first);
}

TEST_F(GunButtonsHolderTest, ArrowsStepOverLockedGunsAndShowOnlyWhereTheyLead)
{
    // This first start serves to read the order of guns on the strip; the state under test is
    // stored next and shown by the second start.
    GunButtonsHolder& probe = StartLevel();
    ASSERT_GE(probe.Buttons().size(), 3U);
    const GunType second = probe.Buttons()[1]->Gun();
    const GunType third = probe.Buttons()[2]->Gun();
    // The third gun owned, the second not: the right arrow jumps to the third.
    GunProgress::Instance()->UnlockGunToUse(third);
    // Holding the gun at index 0 leaves nothing to the left, which is why the left arrow has to be
    // hidden below.
    engine::Prefs::SetInt("LastSelectedGun", static_cast<int>(probe.Buttons()[0]->Gun()));
    GunButtonsHolder& slider = StartLevel();
    ASSERT_TRUE(ButtonOf(slider, second).IsLocked());
    EXPECT_FALSE(slider.leftArrow->gameObject().activeSelf());
    EXPECT_TRUE(slider.rightArrow->gameObject().activeSelf());
    ASSERT_TRUE(slider.rightArrow->Press());
    EXPECT_EQ(GunsHolder::LastSelectedGun(), third);
    EXPECT_EQ(slider.NearestButtonIndex(), 2);
    EXPECT_TRUE(slider.leftArrow->gameObject().activeSelf());
    // The way back skips the locked gun as well, from index 2 straight to 0.
    ASSERT_TRUE(slider.leftArrow->Press());
    EXPECT_EQ(slider.NearestButtonIndex(), 0);
}

// A strip with the first, second and fourth gun owned and the third locked between them, the
// first selected.
class GunSliderDragTest : public GunButtonsHolderTest {
protected:
    // Starts twice: once to learn which guns sit at indices 0 to 3, then again with 1 and 3
    // unlocked and 0 selected. Storing the selection each time also puts the strip back to x = 0
    // for callers that loop over cases.
    GunButtonsHolder& StartWithAGap()
    {
        GunButtonsHolder& probe = StartLevel();
        // Index 3 is the last one unlocked here, so a fifth button leaves a locked gun beyond it
        // for the drag that goes too far.
        if (probe.Buttons().size() < 5)
            throw std::runtime_error("the shipped strip holds five guns or more");
        GunProgress::Instance()->UnlockGunToUse(probe.Buttons()[1]->Gun());
        GunProgress::Instance()->UnlockGunToUse(probe.Buttons()[3]->Gun());
        engine::Prefs::SetInt("LastSelectedGun", static_cast<int>(probe.Buttons()[0]->Gun()));
        GunButtonsHolder& slider = StartLevel();
        Frames(1);
        return slider;
    }
    // The strip moves left as later guns are centred, so x is 0 for the first gun and negative for
    // those after it.
    [[nodiscard]] static float StripX(const GunButtonsHolder& slider) { return slider.scrollPanel->anchoredPosition().x; }
};

TEST_F(GunSliderDragTest, ReleaseSelectsTheNearestUnlockedGunAndTheStripGlidesToIt)
{
    struct Case {
        const char* what;
        float drag; // strip units
        int selected;
    };
    // Buttons lie 200 units apart, so index k is centred at x = -200k. A drag of -130 is 70 from
    // index 1 and 130 from index 0, so 1 wins. At -380 the unlocked neighbours at -200 and -600
    // are 180 and 220 away, giving 1; at -400 both are 200 away and the later, 3, is taken. Drags
    // past either end stop at the outermost unlocked gun.
    const Case cases[] = {
        {"one gun on", -200.0f, 1},
        {"a little short of the next gun", -130.0f, 1},
        {"the locked gun centred: of two unlocked neighbours as near, the later", -400.0f, 3},
        {"near the locked gun: its nearer unlocked neighbour", -380.0f, 1},
        {"back past the first gun", 300.0f, 0},
        {"far past the last unlocked gun", -5000.0f, 3},
    };
    for (const Case& c : cases) {
        // A fresh strip for each case: it starts at x = 0, which lets the position while held be
        // compared with the drag itself.
        GunButtonsHolder& slider = StartWithAGap();
        ASSERT_TRUE(ButtonOf(slider, slider.Buttons()[2]->Gun()).IsLocked());
        slider.StartDrag();
        slider.DragBy(c.drag);
        // These frames run with the drag still on, so a glide that started too early would move
        // the strip away from the finger.
        Frames(2);
        EXPECT_FLOAT_EQ(StripX(slider), c.drag) << c.what << ": the strip follows the finger, no glide while held";
        slider.StopDrag();
        // The gun is chosen at the release itself, so it is checked before any frame runs;
        // position and scale need the glide that follows.
        const GunType wanted = slider.Buttons()[static_cast<std::size_t>(c.selected)]->Gun();
        EXPECT_EQ(GunsHolder::LastSelectedGun(), wanted) << c.what;
        EXPECT_EQ(slider.NearestButtonIndex(), c.selected) << c.what;
        Frames(90);
        EXPECT_NEAR(StripX(slider), -GunButtonsHolder::kDistanceBtwnButtons * static_cast<float>(c.selected), 0.5f) << c.what;
        EXPECT_FLOAT_EQ(ButtonOf(slider, wanted).transform().localScale().x, GunButtonsHolder::kLargestScale) << c.what;
        EXPECT_TRUE(Selected(ButtonOf(slider, wanted))) << c.what;
    }
}

// Goes through real pointer input rather than StartDrag and DragBy, because the finger lands on a
// button and could also be taken for a click or an attack.
TEST_F(GunSliderDragTest, AFingerDraggedOverTheButtonsSelectsWithoutClickingOrAttacking)
{
    GunButtonsHolder& slider = StartWithAGap();
    RecordChanges();
    int attacks = 0;
    Observer::Instance()->OnTapAttack.Add([&attacks] { ++attacks; });
    Observer::Instance()->OnHoldAttack.Add([&attacks] { ++attacks; });
    const auto centre = [](const GunButton& b) { return b.GetComponent<engine::RectTransform>()->screenRect().center(); };
    const glm::vec2 from = centre(*slider.Buttons()[0]);
    // Mirrors the second button's centre about the first. If they are at x = 400 and 600, the
    // finger goes from 400 to 200, pulling the strip one button to the left so that the second gun
    // reaches the middle.
    const glm::vec2 to = from - (centre(*slider.Buttons()[1]) - from);
    constexpr int kSteps = 8;
    for (int step = 0; step <= kSteps; ++step) {
        // The way is split into eighths with a frame after each, so the slider sees a moving
        // finger instead of one leap.
        engine::Input::SetPointer(true, from + (to - from) * (static_cast<float>(step) / kSteps));
        Frames(1);
        // Step 0 merely presses at the starting point, so a drag is required from step 1 on.
        EXPECT_TRUE(slider.Dragging() || step == 0) << step;
    }
    engine::Input::SetPointer(false, to);
    Frames(60);
    const GunType second = slider.Buttons()[1]->Gun();
    EXPECT_EQ(changes, std::vector<GunType>{second}) << "one change, by the drag; the pressed first button did not click";
    EXPECT_EQ(GunsHolder::LastSelectedGun(), second);
    EXPECT_EQ(attacks, 0) << "a touch that began on the slider is no attack";
}

TEST(GunSliderScaleTest, ButtonsShrinkLinearlyFromTheCentreToTheSmallestSize)
{
    const struct {
        float distance;
        // The scale is flat at 1.2 up to a distance of 10 and at 0.7 from 150 on. Between them it
        // falls evenly: 80 is halfway, so it gives (1.2 + 0.7) / 2 = 0.95.
        float scale;
    } cases[] = {{0.0f, 1.2f}, {9.9f, 1.2f}, {10.0f, 1.2f}, {80.0f, 0.95f}, {150.0f, 0.7f}, {1000.0f, 0.7f}};
    for (const auto& c : cases)
        EXPECT_NEAR(GunButtonsHolder::ButtonScale(c.distance), c.scale, 1e-5f) << c.distance;
}

TEST_F(GunButtonsHolderTest, MoreButtonsThanGunsAreLoggedAndTheSpareOnesHidden)
{
    std::string buttons;
    std::string refs;
    // Has to exceed the number of guns the strip can show; the assertion on guns below fails if
    // that stops being true.
    constexpr int kButtons = 14;
    for (int k = 0; k < kButtons; ++k) {
        const std::string id = "b" + std::to_string(k);
        // Every button needs three ids of its own: for k = 0 these are b0 for the GunButton, b0i
        // for its image and b0p for the pressable button. The comma goes in front of all but the
        // first entry to keep the JSON valid.
        buttons += std::string(k ? "," : "") + R"({"name": ")" + id + R"(", "components": [{"type": "RectTransform"}, {"type": "Image", "id": ")" + id +
                   R"(i"}, {"type": "Button", "id": ")" + id + R"(p"}, {"type": "GunButton", "id": ")" + id + R"(", "button": {"ref": ")" + id +
                   R"(p"}, "image": {"ref": ")" + id + R"(i"}}]})";
        refs += std::string(k ? "," : "") + R"({"ref": ")" + id + R"("})";
    }
    AddScene("Crowded", R"({"objects": [{"prefab": "prefabs/level/LevelServices.json"}, {"name": "Canvas", "components": [{"type": "RectTransform"},
        {"type": "Canvas"}, {"type": "GraphicRaycaster"}], "children": [{"name": "Slider", "components": [{"type": "RectTransform"},
        {"type": "GunButtonsHolder", "gunButtons": [)" + refs + R"(]}], "children": [)" + buttons + "]}]}]}");
    Boot();
    ASSERT_TRUE(engine::SceneManager::LoadSceneNow("Crowded"));
    Frames(1);
    Observer::Instance()->OnStartGame.Raise();
    auto* slider = engine::FindObjectOfType<GunButtonsHolder>(true);
    ASSERT_NE(slider, nullptr);
    EXPECT_TRUE(Logged("GunButtonsHolder on 'Slider' has 14 gun buttons"));
    const std::size_t guns = slider->Buttons().size();
    ASSERT_LT(guns, static_cast<std::size_t>(kButtons));
    // gunButtons keeps all 14 entries while Buttons() holds those in use, so the entries from
    // index guns onward must be the hidden ones.
    for (std::size_t k = 0; k < slider->gunButtons.size(); ++k)
        EXPECT_EQ(slider->gunButtons[k]->gameObject().activeSelf(), k < guns) << k;
    // Each gun once on the strip.
    std::vector<GunType> seen;
    for (const engine::Ref<GunButton>& b : slider->Buttons())
        seen.push_back(b->Gun());
    // Sorting puts equal guns side by side, which adjacent_find needs in order to notice a
    // duplicate.
    std::sort(seen.begin(), seen.end());
    EXPECT_EQ(std::adjacent_find(seen.begin(), seen.end()), seen.end());
}

TEST_F(GunButtonsHolderTest, OnlyTheLentGunStaysWhenTheSliderIsRestricted)
{
    Visit();
    auto* slider = engine::FindObjectOfType<GunButtonsHolder>(true);
    ASSERT_NE(slider, nullptr);
    const GunType lent = GunProgress::FirstStepGun();
    // The restriction is set before the level starts, so filling the strip on OnStartGame must
    // respect it and not bring the other buttons back.
    slider->DisableAllButtonsExcept(lent);
    Observer::Instance()->OnStartGame.Raise();
    EXPECT_NE(slider->ShownButtonOf(lent), nullptr);
    for (const engine::Ref<GunButton>& b : slider->Buttons())
        EXPECT_EQ(b->gameObject().activeSelf(), b->Gun() == lent) << engine::EnumName(b->Gun());
    // With one gun left there is nowhere to step, so both arrows have to be hidden.
    EXPECT_FALSE(slider->leftArrow->gameObject().activeSelf());
    EXPECT_FALSE(slider->rightArrow->gameObject().activeSelf());
}

TEST_F(GunButtonsHolderTest, TheSliderShowsOnlyWhileALevelIsPlayed)
{
    Visit();
    // The slider is inactive at this point, so the search has to include inactive objects to find
    // it.
    auto* slider = engine::FindObjectOfType<GunButtonsHolder>(true);
    ASSERT_NE(slider, nullptr);
    EXPECT_FALSE(slider->gameObject().activeSelf());
    Observer::Instance()->OnStartGame.Raise();
    EXPECT_TRUE(slider->gameObject().activeSelf());
    Observer::Instance()->OnLoseLevel.Raise();
    EXPECT_FALSE(slider->gameObject().activeSelf());
}

} // namespace
} // namespace game::testing
