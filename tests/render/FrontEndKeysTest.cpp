// The real window's quit keys, with key events pushed into SDL's own queue. Needs a display: the
// script test "render.quit_keys" runs these cases under a virtual X server; without one they
// are skipped.
#include "render/FrontEnd.h"

#include <cstdlib>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <SDL.h>
#include <gtest/gtest.h>

#include "engine/data/Content.h"
#include "engine/input/Input.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/BackKey.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "platform/Services.h"
#include "platform/ads/SimulatedAdMediation.h"
#include "support/EngineFixture.h"

namespace render {
namespace {

// Opens a real window for each case, without sound or vsync, and drives it through SDL's event
// queue. PumpEvents takes in what was pushed and returns false once the game should close.
class FrontEndKeysTest : public engine::testing::EngineFixture {
protected:
    void SetUp() override
    {
        // GoogleTest calls TearDown even after a skip; frontEnd_ is still null then, and resetting
        // it does nothing.
        if (std::getenv("DISPLAY") == nullptr)
            GTEST_SKIP() << "needs a display: run by the script test render.quit_keys";
        EngineFixture::SetUp();
        engine::Content::SetRoot(SPELLHANDS_CONTENT_DIR);
        FrontEndOptions options;
        options.sound = false;
        options.vsync = false;
        std::string error;
        frontEnd_ = FrontEnd::Open(options, error);
        ASSERT_NE(frontEnd_, nullptr) << error;
        ASSERT_TRUE(frontEnd_->PumpEvents()) << "a fresh window is open";
    }

    void TearDown() override
    {
        // The window closes first, while the engine is still up.
        frontEnd_.reset();
        EngineFixture::TearDown();
    }

    // Queues a key press that carries its own modifiers, so no key need really be held. It returns
    // void because ASSERT_EQ needs that; a failure leaves only this helper, not the case that
    // called it.
    static void PushKey(SDL_Keycode key, Uint16 modifiers)
    {
        SDL_Event event{};
        event.type = SDL_KEYDOWN;
        event.key.state = SDL_PRESSED;
        event.key.keysym.sym = key;
        event.key.keysym.mod = modifiers;
        // SDL_PushEvent copies the event, so the local one may go. It returns 1 on success, 0 when
        // a filter dropped the event and a negative number on an error.
        ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError();
    }

    std::unique_ptr<FrontEnd> frontEnd_;
};

TEST_F(FrontEndKeysTest, TheMouseWheelReachesTheGameAsNotchesAwayFromTheUser)
{
    struct Case {
        const char* name;
        std::vector<std::pair<Sint32, Uint32>> turns; // notches as SDL reports them, and their direction
        float expected;
    };
    // SDL counts turns away from the user as positive, and a flipped direction means the sign must
    // be reversed. The case without a turn comes last, after one that ended at -1, so it also
    // shows that no old notches carry over.
    const Case cases[] = {
        {"one notch away", {{1, SDL_MOUSEWHEEL_NORMAL}}, 1.0f},
        {"two notches towards, in one frame", {{-1, SDL_MOUSEWHEEL_NORMAL}, {-1, SDL_MOUSEWHEEL_NORMAL}}, -2.0f},
        {"natural scrolling flips the report", {{1, SDL_MOUSEWHEEL_FLIPPED}}, -1.0f},
        {"no turn", {}, 0.0f},
    };
    for (const Case& c : cases) {
        for (const auto& [notches, direction] : c.turns) {
            SDL_Event event{};
            event.type = SDL_MOUSEWHEEL;
            event.wheel.y = notches;
            event.wheel.direction = direction;
            ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError();
        }
        // Pumping gathers the notches and Sample then makes them the frame's value, so two events
        // of -1 in one pump read as -2.
        ASSERT_TRUE(frontEnd_->PumpEvents()) << c.name;
        engine::Input::Sample();
        EXPECT_FLOAT_EQ(engine::Input::wheelDelta(), c.expected) << c.name;
    }
}

TEST_F(FrontEndKeysTest, CtrlQAndEscapeCloseTheGameAndOtherKeysDoNot)
{
    struct Case {
        SDL_Keycode key;
        Uint16 modifiers;
        bool quits;
    };
    // The keys that must not quit come first, so no earlier request to quit can affect their
    // answers. Q quits with either Ctrl key but not alone, and Ctrl with another letter does
    // nothing.
    const Case cases[] = {
        {SDLK_q, KMOD_NONE, false},  {SDLK_a, KMOD_LCTRL, false}, {SDLK_1, KMOD_NONE, false},
        {SDLK_q, KMOD_LCTRL, true},  {SDLK_q, KMOD_RCTRL, true},  {SDLK_ESCAPE, KMOD_NONE, true},
    };
    for (const Case& c : cases) {
        PushKey(c.key, c.modifiers);
        EXPECT_EQ(frontEnd_->PumpEvents(), !c.quits) << SDL_GetKeyName(c.key) << " with modifiers " << c.modifiers;
    }
}

// Esc is the phone's back button: the ad over everything goes first, then the game's window
// under it (by its close button, as a tap would), and only then the game.
TEST_F(FrontEndKeysTest, EscapeClosesTheServiceScreenThenTheGameWindowThenTheGame)
{
    // The ad loads in 0.1 seconds, six frames at 60 a second, so the ten frames below are enough.
    // It would show for a whole second, so two frames after it opens it is still up for Esc to
    // close.
    platform::AdSettings settings;
    settings.interstitial.loadSeconds = 0.1;
    settings.interstitial.showSeconds = 1.0;
    auto& ads = platform::Services::Install<platform::SimulatedAdMediation>(settings, false);
    engine::GameObject& canvas = engine::GameObject::Create("Canvas");
    canvas.AddComponent<engine::RectTransform>();
    canvas.AddComponent<engine::Canvas>();
    engine::GameObject& window = engine::GameObject::Create("Window", &canvas.transform());
    window.AddComponent<engine::RectTransform>();
    window.AddComponent<engine::Image>();
    engine::GameObject& close = engine::GameObject::Create("Close", &window.transform());
    close.AddComponent<engine::RectTransform>();
    close.AddComponent<engine::Image>();
    engine::Button& closeButton = close.AddComponent<engine::Button>();
    int closed = 0;
    // Counting the clicks shows that Esc went through the button's own handler and did not just
    // hide the window. The handler refers to the local counter, so it must not run after the case
    // ends.
    closeButton.onClick().Add([&window, &closed] {
        ++closed;
        window.SetActive(false);
    });
    // Registers the window with the button that closes it, which is how Esc finds what to press.
    engine::BackKey::Add(engine::Ref<engine::GameObject>(&window), {engine::Ref<engine::Button>(&closeButton)});
    ads.LoadInterstitial();
    Frames(10);
    ads.ShowInterstitial();
    Frames(2);
    ASSERT_TRUE(ads.CurrentAd().has_value());

    PushKey(SDLK_ESCAPE, KMOD_NONE);
    EXPECT_TRUE(frontEnd_->PumpEvents()) << "the ad is closed, the game goes on";
    // All three layers were open to this one press, and only the topmost may react.
    EXPECT_FALSE(ads.CurrentAd().has_value());
    EXPECT_TRUE(window.activeSelf()) << "one press closes one thing";
    Frames(1);
    PushKey(SDLK_ESCAPE, KMOD_NONE);
    EXPECT_TRUE(frontEnd_->PumpEvents()) << "the window is closed, the game goes on";
    // Exactly one click: the first press, which closed the ad, must not have reached the button as
    // well.
    EXPECT_EQ(closed, 1);
    EXPECT_FALSE(window.activeSelf());
    Frames(1);
    PushKey(SDLK_ESCAPE, KMOD_NONE);
    EXPECT_FALSE(frontEnd_->PumpEvents()) << "nothing is open: Esc quits";
    // Installed services are shared through Services, not owned by the case, so they are removed
    // before the next one. The ads reference must not be used after this.
    platform::Services::UninstallAll();
}

} // namespace
} // namespace render
