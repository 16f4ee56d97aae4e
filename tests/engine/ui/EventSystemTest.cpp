/*
 * Drives the pointer through whole touches and checks which object receives which event, and in
 * what order. Probes write the events they get to one journal shared by the whole file, which the
 * fixture empties before each test. Touches are resolved by canvas order, sibling order,
 * raycasters and groups, then passed up to a parent that handles them, and go to the world
 * raycaster when no UI element is hit. Input is only read when a frame runs, so each pointer step
 * is followed by Frames, or made by Tap.
 */
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "UiFixture.h"
#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Objects.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"

namespace engine::testing {
namespace {

std::vector<std::string>& Journal()
{
    // One static list serves all probes, so entries from a probe that has been destroyed can still
    // be read. It also lasts from test to test, which is why SetUp has to clear it.
    static std::vector<std::string> journal;
    return journal;
}

// Writes "name:Down", "name:Up", "name:Click" for the pointer events it receives.
class TouchProbe : public Behaviour, public IPointerDownHandler, public IPointerUpHandler, public IPointerClickHandler {
public:
    bool throwOnDown = false;
    void OnPointerDown(const PointerEventData&) override
    {
        // The entry is written before the throw, so the journal shows that the event arrived even
        // when the handler fails.
        Journal().push_back(name() + ":Down");
        if (throwOnDown)
            throw std::runtime_error("probe failure");
    }
    void OnPointerUp(const PointerEventData&) override { Journal().push_back(name() + ":Up"); }
    void OnPointerClick(const PointerEventData&) override { Journal().push_back(name() + ":Click"); }
};

class EventSystemTest : public UiFixture {
protected:
    void SetUp() override
    {
        UiFixture::SetUp();
        Journal().clear();
    }
    // A probe on a touchable picture.
    static TouchProbe& Probe(const std::string& name, GameObject& parent, glm::vec2 corner, glm::vec2 size)
    {
        GameObject& object = MakeElement(name, parent, corner, size);
        // The picture gives a touch something to land on; the probe itself only receives the
        // events.
        object.AddComponent<Image>();
        return object.AddComponent<TouchProbe>();
    }
    static std::vector<std::string> Clicks()
    {
        // Keeps the clicks alone, in the order they came, for tests where the downs and ups add
        // nothing.
        std::vector<std::string> clicks;
        for (const std::string& entry : Journal())
            if (entry.ends_with(":Click"))
                clicks.push_back(entry);
        return clicks;
    }
};

TEST_F(EventSystemTest, ATouchGoesToTheTopmostElementUnderIt)
{
    GameObject& back = MakeCanvas("Back", 0);
    GameObject& front = MakeCanvas("Front", 1);
    // Low lies under all of the others where they overlap, so any entry with its name would mean a
    // touch went through.
    Probe("Low", back, {0, 0}, {500, 500});
    Probe("Left", back, {0, 0}, {300, 300});
    Probe("Right", back, {200, 0}, {300, 300}); // the later sibling lies over Left
    Probe("Popup", front, {400, 400}, {300, 300});

    // The points in turn: Left over Low, Right where it overlaps Left, Popup over Low, Popup
    // alone, and bare screen. The last one writes nothing, so five taps give four sets of events.
    Tap({100, 100});
    Tap({250, 100});
    Tap({450, 450});
    Tap({600, 600});
    Tap({900, 900});
    EXPECT_EQ(Journal(), (std::vector<std::string>{"Left:Down", "Left:Up", "Left:Click", "Right:Down", "Right:Up", "Right:Click", "Popup:Down",
                                                   "Popup:Up", "Popup:Click", "Popup:Down", "Popup:Up", "Popup:Click"}));
}

TEST_F(EventSystemTest, SiblingOrderDecidesWhichOfTwoOverlappingElementsIsOnTop)
{
    GameObject& canvas = MakeCanvas("Canvas");
    TouchProbe& first = Probe("First", canvas, {0, 0}, {300, 300});
    Probe("Second", canvas, {0, 0}, {300, 300});
    Tap({100, 100});
    // Both probes cover the same area, so the changed sibling order is the only thing that can
    // send the second tap elsewhere.
    first.transform().SetAsLastSibling();
    Tap({100, 100});
    EXPECT_EQ(Clicks(), (std::vector<std::string>{"Second:Click", "First:Click"}));
}

TEST_F(EventSystemTest, ACanvasWithItsRaycasterOffLetsTouchesThroughToWhatLiesBelow)
{
    GameObject& back = MakeCanvas("Back", 0);
    GameObject& front = MakeCanvas("Front", 1);
    Probe("Under", back, {0, 0}, {500, 500});
    Probe("Over", front, {0, 0}, {500, 500});
    // Only the raycaster is switched off. The canvas and its probe stay active, so being drawn on
    // top is not enough to catch a touch.
    front.GetComponent<GraphicRaycaster>()->SetEnabled(false);
    Tap({100, 100});
    front.GetComponent<GraphicRaycaster>()->SetEnabled(true);
    Tap({100, 100});
    EXPECT_EQ(Clicks(), (std::vector<std::string>{"Under:Click", "Over:Click"}));
}

TEST_F(EventSystemTest, ANonInteractableGroupStopsTouchesWithoutReactingAndANonBlockingOneLetsThemThrough)
{
    GameObject& back = MakeCanvas("Back", 0);
    GameObject& front = MakeCanvas("Front", 1);
    Probe("Under", back, {0, 0}, {500, 500});
    GameObject& window = MakeElement("Window", front, {0, 0}, {500, 500});
    Button& button = MakeButton("Ok", window, {0, 0}, {500, 500});
    int clicks = 0;
    button.onClick().Add([&] { ++clicks; });
    // The group sits on the window, the button's parent, so the button is affected without being
    // changed itself.
    CanvasGroup& group = window.AddComponent<CanvasGroup>();

    // Not interactable but still blocking: the touch ends at the window, and neither the button
    // nor Under reacts.
    group.SetInteractable(false);
    Tap({100, 100});
    EXPECT_EQ(clicks, 0);
    EXPECT_TRUE(Clicks().empty()) << "the window still covers what lies below";

    // Now the touch passes through the window and reaches Under, while the button still gets
    // nothing.
    group.SetBlocksRaycasts(false);
    Tap({100, 100});
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(Clicks(), (std::vector<std::string>{"Under:Click"}));

    group.SetInteractable(true);
    group.SetBlocksRaycasts(true);
    Tap({100, 100});
    EXPECT_EQ(clicks, 1);
}

TEST_F(EventSystemTest, AReleaseAwayFromThePressedElementIsNoClickButStillLiftsIt)
{
    GameObject& canvas = MakeCanvas("Canvas");
    Probe("Button", canvas, {0, 0}, {200, 200});
    Probe("Other", canvas, {500, 500}, {200, 200});
    // Press, move and release each get a frame of their own, so the release is seen over another
    // element than the press.
    Input::SetPointer(true, {100, 100});
    Frames(1);
    Input::SetPointer(true, {600, 600});
    Frames(1);
    Input::SetPointer(false, {600, 600});
    Frames(1);
    // The pressed element receives the Up although the pointer is far away from it. Other, where
    // the release happened, receives nothing, since it was never pressed.
    EXPECT_EQ(Journal(), (std::vector<std::string>{"Button:Down", "Button:Up"}));
}

TEST_F(EventSystemTest, ATouchOnAChildWithoutHandlersReachesTheNearestParentThatHasThem)
{
    GameObject& canvas = MakeCanvas("Canvas");
    TouchProbe& card = Probe("Card", canvas, {0, 0}, {400, 400});
    // The caption covers (10, 10) to (110, 50), so the tap at (50, 30) lands on it and not on the
    // card's own picture.
    MakeElement("Caption", card.gameObject(), {10, 10}, {100, 40}).AddComponent<Text>().SetText("Buy");
    Tap({50, 30});
    EXPECT_EQ(Clicks(), (std::vector<std::string>{"Card:Click"}));
    // The pointer data keeps the object that was really hit, even though the card handled the
    // click.
    EXPECT_EQ(EventSystem::pointer().hit.Get()->name(), "Caption");
}

TEST_F(EventSystemTest, TouchesThatMissTheUiReachThreeDObjectsThroughTheWorldRaycaster)
{
    GameObject& eye = GameObject::Create("Eye");
    // The tag makes this the main camera, the one the ray for the world raycaster is expected to
    // come from.
    eye.SetTag(Camera::kMainCameraTag);
    const Camera& camera = eye.AddComponent<Camera>();
    GameObject& cell = GameObject::Create("Cell");
    cell.AddComponent<TouchProbe>();
    std::vector<Ray> rays;
    // Stands in for a real scene query: it notes each ray and decides by its sideways direction
    // alone. At x = 900 the ray leans right and finds the cell; at x = 100 it leans left and
    // returns null, so that tap leaves no entry.
    EventSystem::SetWorldRaycaster([&](Ray ray) -> GameObject* {
        rays.push_back(ray);
        return ray.direction.x > 0 ? &cell : nullptr; // the cell lies right of centre
    });
    GameObject& canvas = MakeCanvas("Canvas");
    Probe("Hud", canvas, {0, 1700}, {1080, 220});

    Tap({900, 960});
    Tap({100, 960});
    Tap({900, 1800}); // the HUD covers the cell here
    EXPECT_EQ(Journal(), (std::vector<std::string>{"Cell:Down", "Cell:Up", "Cell:Click", "Hud:Down", "Hud:Up", "Hud:Click"}));
    ASSERT_FALSE(rays.empty());
    // The first noted ray belongs to the first tap, so it is compared with the camera's ray
    // through that same pixel.
    const Ray expected = camera.ScreenPointToRay({900, 960});
    EXPECT_NEAR(glm::distance(rays.front().direction, expected.direction), 0.0f, 1e-6f);
}

TEST_F(EventSystemTest, AFailingHandlerIsLoggedAndTheTouchGoesOn)
{
    GameObject& canvas = MakeCanvas("Canvas");
    TouchProbe& probe = Probe("Fragile", canvas, {0, 0}, {200, 200});
    probe.throwOnDown = true;
    Tap({100, 100});
    // The exception stays inside the failing Down: the same touch still delivers its Up and its
    // Click.
    EXPECT_EQ(Journal(), (std::vector<std::string>{"Fragile:Down", "Fragile:Up", "Fragile:Click"}));
    EXPECT_TRUE(Log::Contains(LogType::Exception, "probe failure"));
}

TEST_F(EventSystemTest, AHandlerThatDestroysItsObjectEndsThatTouchQuietly)
{
    GameObject& canvas = MakeCanvas("Canvas");
    TouchProbe& probe = Probe("Bubble", canvas, {0, 0}, {200, 200});
    // The button shares the probe's object, so one click reaches both components. The probe has
    // written its entry by the time the object is destroyed.
    Button& button = probe.gameObject().AddComponent<Button>();
    // The lambda refers to the probe, so it must not run again once the object is gone. The second
    // tap finds nothing at that place, and a single click is left in the journal.
    button.onClick().Add([&] { DestroyImmediate(&probe.gameObject()); });
    Tap({100, 100});
    Tap({100, 100});
    EXPECT_EQ(Clicks(), (std::vector<std::string>{"Bubble:Click"}));
}

TEST_F(EventSystemTest, DraggingAStripMovesItsContentAndCancelsTheButtonPressedFirst)
{
    GameObject& canvas = MakeCanvas("Canvas");
    canvas.GetComponent<Canvas>()->SetScaling(CanvasScaleMode::ConstantPixelSize, {1080, 1920}, 0);
    canvas.GetComponent<Canvas>()->SetScaleFactor(2.0f); // strip units are two pixels
    GameObject& strip = MakeElement("Strip", canvas, {0, 0}, {540, 100});
    strip.AddComponent<Image>();
    ScrollRect& scroll = strip.AddComponent<ScrollRect>();
    GameObject& content = MakeElement("Content", strip, {0, 0}, {1000, 100});
    scroll.SetContent(content.GetComponent<RectTransform>());
    // Only the horizontal axis scrolls, so the 60 pixels the pointer later moves upwards must not
    // show in the content's position.
    scroll.SetAxes(true, false);
    Probe("GunButton", content, {0, 0}, {100, 100});
    std::vector<std::string> drags;
    scroll.onBeginDrag().Add([&] { drags.push_back("begin"); });
    scroll.onEndDrag().Add([&] { drags.push_back("end"); });

    Input::SetPointer(true, {100, 100});
    Frames(1);
    Input::SetPointer(true, {104, 100}); // under the threshold: still a press
    Frames(1);
    EXPECT_TRUE(drags.empty());
    // The content moves from where the pointer stood when the threshold was passed, not from the
    // press at 100: (300 - 104) / 2 = 98 canvas units.
    Input::SetPointer(true, {300, 160});
    Frames(1);
    EXPECT_EQ(drags, (std::vector<std::string>{"begin"}));
    EXPECT_EQ(content.GetComponent<RectTransform>()->anchoredPosition(), glm::vec2(98, 0)) << "196 pixels across, only along the strip";
    Input::SetPointer(false, {300, 160});
    Frames(1);
    EXPECT_EQ(drags, (std::vector<std::string>{"begin", "end"}));
    // The probe gets its Up exactly once, although the drag takes over the touch and the pointer
    // is released later.
    EXPECT_EQ(Journal(), (std::vector<std::string>{"GunButton:Down", "GunButton:Up"})) << "no click after a drag";
}

} // namespace
} // namespace engine::testing
