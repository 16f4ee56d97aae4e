/*
 * Checks which window and which of its buttons a back press reaches. Each test registers windows
 * with BackKey::Add, giving their decline buttons in order of preference, and then calls
 * BackKey::Press. The click handlers write to a shared list and hide the window, so one press
 * changes what the next one finds. The return value tells whether an open window took the press,
 * which is not the same as whether a button was pressed.
 */
#include "engine/ui/BackKey.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "UiFixture.h"
#include "engine/scene/Objects.h"

namespace engine::testing {
namespace {

// Windows built as the game's are: a container with the buttons that close or decline it, each
// press noted and closing the container, as the game's handlers do.
class BackKeyTest : public UiFixture {
protected:
    void TearDown() override
    {
        // The windows are registered in BackKey's static state, which outlives the fixture, so a
        // test's entries have to go before the next test starts.
        BackKey::Reset();
        UiFixture::TearDown();
    }

    static GameObject& MakeWindow(const std::string& name, GameObject& canvas) { return MakeImage(name, canvas, {0, 0}, {1080, 1920}).gameObject(); }

    Button& MakeDecline(const std::string& name, GameObject& window)
    {
        Button& button = MakeButton(name, window, {100, 100}, {200, 100});
        // The name is captured by value because the parameter ends with this call. The window is
        // captured by reference, which holds because the button is its child.
        button.onClick().Add([this, name, &window] {
            presses.push_back(name);
            window.SetActive(false);
        });
        return button;
    }

    std::vector<std::string> presses;
};

TEST_F(BackKeyTest, TheTopmostOpenWindowIsClosedFirstAndNothingOpenLeavesThePressUntaken)
{
    GameObject& main = MakeCanvas("Main");
    GameObject& popups = MakeCanvas("Popups", 5);
    // Added in the opposite order to their drawing: the drawing decides.
    GameObject& offer = MakeWindow("Offer", popups);
    // Popups sorts at 5, above Main, so this window gets the first press although it was added
    // first.
    BackKey::Add(Ref<GameObject>(&offer), {Ref<Button>(&MakeDecline("offer no thanks", offer))});
    GameObject& shop = MakeWindow("Shop", main);
    BackKey::Add(Ref<GameObject>(&shop), {Ref<Button>(&MakeDecline("shop close", shop))});
    GameObject& settings = MakeWindow("Settings", main);
    BackKey::Add(Ref<GameObject>(&settings), {Ref<Button>(&MakeDecline("settings close", settings))});
    // Settings is the later sibling and would lie over the shop. Hidden, it is passed over, and
    // its handler never shows up in the list.
    settings.SetActive(false);

    EXPECT_TRUE(BackKey::Press());
    EXPECT_TRUE(BackKey::Press());
    EXPECT_FALSE(BackKey::Press()) << "a closed window takes no press";
    EXPECT_EQ(presses, (std::vector<std::string>{"offer no thanks", "shop close"}));
}

TEST_F(BackKeyTest, TheFirstShownButtonIsPressedAndAWindowWithNoneShownKeepsThePress)
{
    struct Case {
        const char* name;
        bool offerShown;
        bool nextShown;
        bool nextInteractable;
        std::vector<std::string> expected;
    };
    // The button order given to Add is no thanks, then next. The expected list holds the one
    // button that should react, or nothing when neither can.
    const Case cases[] = {
        {"the offer runs: its no thanks", true, true, true, {"no thanks"}},
        {"no offer: the way on", false, true, true, {"next"}},
        {"a button that does not react is passed over", false, true, false, {}},
        {"no button shown yet: nothing pressed", false, false, true, {}},
    };
    for (const Case& c : cases) {
        presses.clear();
        GameObject& canvas = MakeCanvas("Canvas");
        GameObject& window = MakeWindow("Window", canvas);
        Button& noThanks = MakeDecline("no thanks", window);
        Button& next = MakeDecline("next", window);
        noThanks.gameObject().SetActive(c.offerShown);
        next.gameObject().SetActive(c.nextShown);
        next.SetInteractable(c.nextInteractable);
        BackKey::Add(Ref<GameObject>(&window), {Ref<Button>(&noThanks), Ref<Button>(&next)});

        EXPECT_TRUE(BackKey::Press()) << c.name << ": an open window always takes the press";
        EXPECT_EQ(presses, c.expected) << c.name;
        // A pressed button hides the window, so the window is still open exactly when no press was
        // expected.
        EXPECT_EQ(window.activeSelf(), c.expected.empty()) << c.name;
        // Removing the whole canvas leaves the next case with a single window, and leaves none for
        // the check after the loop.
        DestroyImmediate(&canvas);
    }
    EXPECT_FALSE(BackKey::Press()) << "a destroyed window's entry is gone";
}

} // namespace
} // namespace engine::testing
