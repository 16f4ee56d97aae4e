/*
 * Checks the hint that shows a hand dragging along the gun slider: when it appears, how it moves,
 * when it steps aside and what ends it. The hint is tied to shown level 4 by the fixture's table,
 * and the tests drive it through the Observer's events, the pointer and a number of frames.
 * Choosing a gun hides it, but only winning the level records it as shown, so these two events are
 * raised separately.
 */
#include <gtest/gtest.h>

#include "engine/input/Input.h"
#include "engine/scene/Objects.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/frame/Observer.h"
#include "game/tutorial/TutorialFixture.h"
#include "game/tutorial/TutorialHand_DragSliderToSwitchGun.h"

namespace game::testing {
namespace {

// The object's name is the key under which the status table finds level 4. The glow sits beside
// the container and not inside it, so hiding the container does not hide the glow. From and To lie
// at the same height, 600 apart, which lets the test judge the drag by x alone.
constexpr const char* kCanvas = R"({"name": "Canvas", "components": [{"type": "RectTransform"}, {"type": "Canvas"}], "children": [
  {"name": "TutorialHand_SWIPE-TO-SWITCH-GUN", "components": [{"type": "RectTransform"},
    {"type": "TutorialHand_DragSliderToSwitchGun", "buttonHighlight": {"ref": "glow"}, "hand": {"ref": "hand"}, "start": {"ref": "from"},
     "end": {"ref": "to"}, "movePeriod": 1.0, "container": {"ref": "box"}}], "children": [
    {"name": "Container", "id": "box", "components": [{"type": "RectTransform"}], "children": [
      {"name": "From", "components": [{"type": "RectTransform", "id": "from", "anchoredPosition": [-300, 200]}]},
      {"name": "To", "components": [{"type": "RectTransform", "id": "to", "anchoredPosition": [300, 200]}]},
      {"name": "Hand", "components": [{"type": "RectTransform"}, {"type": "Image", "id": "hand"}]}]},
    {"name": "Glow", "components": [{"type": "RectTransform"}, {"type": "Image", "id": "glow"}]}]}]})";

class GunSwitchHintTest : public TutorialFixture {
protected:
    // Boot and the shown level come before LoadLevel, because the hint decides while the level
    // loads whether it belongs there. The hub is fetched afterwards, since the Observer to use is
    // the one in the level scene.
    void Play(int shownLevel)
    {
        Boot(0);
        PlayShownLevel(shownLevel);
        LoadLevel(kCanvas);
        hub = Observer::Instance();
        hint = engine::FindObjectOfType<TutorialHand_DragSliderToSwitchGun>(true);
        ASSERT_NE(hint, nullptr);
    }
    Observer* hub = nullptr;
    TutorialHand_DragSliderToSwitchGun* hint = nullptr;
};

TEST_F(GunSwitchHintTest, TheHandDragsFromStartToEndUnderAGreenGlowAndStepsAsideWhileTheScreenIsTouched)
{
    Play(4);
    ASSERT_TRUE(hint->IsShown());
    // Belonging to this level is not enough: the hint counts as shown, yet its container stays off
    // until OnStartGame.
    EXPECT_FALSE(hint->container->activeSelf()) << "nothing shows before the level starts";
    hub->OnStartGame.Raise();
    // movePeriod is 1 s, so 15 frames at 60 a second are 0.25 s. The drag fills the first half of
    // the loop, which puts the hand near the middle; the bounds of 30 and 70 percent leave room
    // for easing.
    Frames(15); // a quarter of the loop: halfway through the drag
    EXPECT_TRUE(hint->container->activeSelf());
    const float from = hint->start->position().x;
    const float to = hint->end->position().x;
    const float x = hint->hand->transform().position().x;
    EXPECT_GT(x, from + 0.3f * (to - from));
    EXPECT_LT(x, from + 0.7f * (to - from));
    EXPECT_GT(hint->buttonHighlight->color().a, 0.3f);
    EXPECT_FLOAT_EQ(hint->buttonHighlight->color().g, 1.0f);
    // 35 frames in all are about 0.58 of the loop, past the half at frame 30 where the drag ends.
    Frames(20); // the second half: the hand rests unseen
    EXPECT_FLOAT_EQ(hint->hand->color().a, 0.0f);

    // A touch anywhere hides the hint, and one frame is needed for it to notice the press and
    // again the release.
    engine::Input::SetPointer(true, {500, 300});
    Frames(1);
    EXPECT_FALSE(hint->container->activeSelf());
    EXPECT_FALSE(hint->buttonHighlight->gameObject().activeSelf());
    engine::Input::SetPointer(false, {500, 300});
    Frames(1);
    EXPECT_TRUE(hint->container->activeSelf());
}

TEST_F(GunSwitchHintTest, ChoosingAGunEndsTheHintAndOnlyAWinMarksIt)
{
    Play(4);
    hub->OnStartGame.Raise();
    hub->OnPlayerSelectedGun.Raise(GunType::IceGun);
    EXPECT_FALSE(hint->IsShown());
    // Hidden but not yet marked: a player who chooses a gun and then loses has not used the hint
    // up.
    EXPECT_FALSE(TutorialsActivityStatus::IsTutorialAlreadyShown(hint->gameObject().name()));
    hub->CallOnWinLevel();
    EXPECT_TRUE(TutorialsActivityStatus::IsTutorialAlreadyShown(hint->gameObject().name()));
}

TEST_F(GunSwitchHintTest, OnAnotherLevelTheHintIsHiddenFromTheStart)
{
    // Level 3 belongs to the shield text in the fixture's table, so this hint must be off right
    // after the load, without any event.
    Play(3);
    EXPECT_FALSE(hint->IsShown());
    EXPECT_FALSE(hint->container->activeSelf());
}

} // namespace
} // namespace game::testing
