/*
 * Checks how a button runs its click handlers and how its picture follows its state. The fixture
 * puts one button and one handler component on a canvas, and the handlers write their names to a
 * list that the tests compare. Handlers are reached either directly through Press or through a
 * simulated tap, which also passes through the touch handling.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "UiFixture.h"
#include "engine/scene/Behaviour.h"
#include "engine/ui/CanvasGroup.h"

namespace engine::testing {
namespace {

// A window that reacts to its buttons through member handlers.
class ShopWindow : public Behaviour {
public:
    std::vector<std::string> calls;
    void Buy() { calls.push_back("Buy"); }
    void Close() { calls.push_back("Close"); }
};

class ButtonTest : public UiFixture {
protected:
    void SetUp() override
    {
        UiFixture::SetUp();
        canvas = &MakeCanvas("Canvas");
        button = &MakeButton("Buy", *canvas, {100, 100}, {200, 100});
        // The handler component sits on the canvas object rather than on the button, so the
        // handlers belong to another object than the one that is pressed.
        window = &canvas->AddComponent<ShopWindow>();
    }
    GameObject* canvas = nullptr;
    Button* button = nullptr;
    ShopWindow* window = nullptr;
};

TEST_F(ButtonTest, PressHandlersCanBeAddedRemovedAndReplaced)
{
    button->onClick().Add(window, &ShopWindow::Buy);
    button->onClick().Add([this] { window->calls.push_back("lambda"); }, window);
    // The same handler is added a second time on purpose: it is kept twice and runs twice for one
    // press.
    button->onClick().Add(window, &ShopWindow::Buy);
    EXPECT_TRUE(button->Press());
    EXPECT_EQ(window->calls, (std::vector<std::string>{"Buy", "lambda", "Buy"}));

    window->calls.clear();
    // Of two equal handlers the later one goes. The list Buy, lambda, Buy becomes Buy, lambda;
    // taking the first would have left lambda, Buy.
    button->onClick().Remove(window, &ShopWindow::Buy);
    button->Press();
    EXPECT_EQ(window->calls, (std::vector<std::string>{"Buy", "lambda"})) << "removing takes one occurrence";

    window->calls.clear();
    button->ReplaceClickHandlers([this] { window->Close(); }, window);
    button->Press();
    EXPECT_EQ(window->calls, (std::vector<std::string>{"Close"}));

    window->calls.clear();
    button->onClick().Clear();
    button->Press();
    EXPECT_TRUE(window->calls.empty());
}

TEST_F(ButtonTest, ATapRunsTheHandlersOnlyWhileTheButtonIsInteractable)
{
    button->onClick().Add(window, &ShopWindow::Buy);
    Tap({150, 150});
    EXPECT_EQ(window->calls.size(), 1u);

    button->SetInteractable(false);
    Tap({150, 150});
    // Press called from code respects the interactable state too and reports the refusal by
    // returning false.
    EXPECT_FALSE(button->Press());
    EXPECT_EQ(window->calls.size(), 1u);

    // Interactable is turned back on first, so that only the disabled component can explain the
    // missing call.
    button->SetInteractable(true);
    button->SetEnabled(false);
    Tap({150, 150});
    EXPECT_EQ(window->calls.size(), 1u) << "a switched-off button takes no taps";
}

TEST_F(ButtonTest, TheTargetGraphicShowsTheTintOfTheButtonsState)
{
    const Graphic& picture = *button->targetGraphic();
    EXPECT_EQ(&picture, button->gameObject().GetComponent<Image>());
    EXPECT_EQ(picture.tint(), button->colors().normalColor);

    Input::SetPointer(true, {150, 150});
    // The pointer is only set above; a frame has to run before the button takes on the pressed
    // state and its tint.
    Frames(1);
    EXPECT_TRUE(button->pressed());
    EXPECT_EQ(picture.tint(), button->colors().pressedColor);
    Input::SetPointer(false, {150, 150});
    Frames(1);
    EXPECT_EQ(picture.tint(), button->colors().normalColor);

    CanvasGroup& group = canvas->AddComponent<CanvasGroup>();
    // The group sits on the canvas, above the button, and still reaches it. The tint is compared
    // with no frame in between, so it has to follow the group at once.
    group.SetInteractable(false);
    EXPECT_FALSE(button->IsInteractable());
    EXPECT_EQ(picture.tint(), button->colors().disabledColor);
    group.SetInteractable(true);
    EXPECT_EQ(picture.tint(), button->colors().normalColor);
}

} // namespace
} // namespace engine::testing
