/*
 * Checks both directions between the start button and the Observer: a press starts the game
 * through the hub, and the hub's OnStartGame hides the button whoever raised it. SetUp loads a
 * scene of just two objects, so each test begins with a visible button and a game not yet started.
 */
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Objects.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Button.h"
#include "game/GameFixture.h"
#include "game/frame/Observer.h"
#include "game/ui/StartButton.h"

namespace game::testing {
namespace {

// Button and StartButton sit on the same object; the press reaches StartButton through that
// neighbour.
constexpr const char* kMainScreen = R"({"objects": [
  {"name": "Frame", "components": [{"type": "Observer"}]},
  {"name": "Start", "components": [{"type": "Button"}, {"type": "StartButton"}]}
]})";

class StartButtonTest : public GameFixture {
protected:
    void SetUp() override
    {
        GameFixture::SetUp();
        AddScene("Main", kMainScreen);
        ASSERT_TRUE(engine::SceneManager::LoadSceneNow("Main"));
        Frames(1);
        hub = Observer::Instance();
        button = engine::FindObjectOfType<StartButton>();
        ASSERT_NE(button, nullptr);
    }
    Observer* hub = nullptr;
    StartButton* button = nullptr;
};

TEST_F(StartButtonTest, APressStartsTheGameAndHidesTheButton)
{
    int starts = 0;
    hub->OnStartGame.Add([&] { ++starts; });
    // Hiding only deactivates the object, so this reference stays usable for the second press
    // below.
    engine::Button& pressable = *button->GetComponent<engine::Button>();

    EXPECT_TRUE(pressable.Press());
    EXPECT_EQ(starts, 1);
    EXPECT_TRUE(hub->IsGameLaunched());
    EXPECT_FALSE(button->gameObject().activeSelf());
    EXPECT_FALSE(pressable.Press()) << "a hidden button takes no second press";
    EXPECT_EQ(starts, 1);
}

TEST_F(StartButtonTest, TheButtonHidesWhenTheGameIsStartedAnyOtherWay)
{
    hub->OnStartGame.Raise();
    EXPECT_FALSE(button->gameObject().activeSelf());
}

TEST_F(StartButtonTest, AStartButtonWithoutAButtonSaysSoAndStillHidesOnStart)
{
    engine::GameObject& bare = engine::GameObject::Create("Bare start");
    bare.AddComponent<StartButton>();
    // Checked before any frame runs, so the error must come while the component is being added,
    // and it must name the object. The missing Button does not stop it from listening to the hub.
    EXPECT_TRUE(engine::Log::Contains(engine::LogType::Error, "Bare start"));
    hub->OnStartGame.Raise();
    EXPECT_FALSE(bare.activeSelf());
}

} // namespace
} // namespace game::testing
