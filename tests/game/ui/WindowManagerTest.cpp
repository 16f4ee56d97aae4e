/*
 * Checks how the window manager picks, opens and closes windows of a given type, using small
 * windows that count their Show and Hide calls. The tests build the windows first and the manager
 * afterwards, because the manager lists the windows that are active when it is created. They then
 * call Show or GetWindow by type and read the counters, the open state and the error log. The
 * chain window adds a second path, in which hiding one window makes the manager show another.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Objects.h"
#include "game/GameFixture.h"
#include "game/ui/WindowBase.h"
#include "game/ui/WindowManager.h"

namespace game::testing {
namespace {

// The counters go up before the container is touched, so a call is counted whether or not it
// changes what is open. That lets a test tell a Hide that ran from a window that was merely closed
// already.
class CountingWindow : public WindowBase {
public:
    int shows = 0;
    int hides = 0;
    void Show() override
    {
        ++shows;
        OpenContainer();
    }
    void Hide() override
    {
        ++hides;
        CloseContainer();
    }
};

class OfferWindow : public CountingWindow {};
class SummaryWindow : public CountingWindow {};

// A window of a chain: its Hide hands over to the summary window.
class ChainWindow : public CountingWindow {
public:
    void Hide() override
    {
        // Closing comes first, so that this window is no longer open when the manager shows the
        // summary and hides whatever is open. In the other order the manager would call this Hide
        // again from inside itself.
        CountingWindow::Hide();
        // True for the first Hide after a showing and false for repeats, so hiding twice does not
        // show the summary twice.
        if (TakeHandOver())
            WindowManager::Instance()->Show<SummaryWindow>();
    }
};

class WindowManagerTest : public GameFixture {
protected:
    // A window whose container starts hidden, as in the level scenes.
    template <typename T>
    static T& MakeWindow(const std::string& name)
    {
        engine::GameObject& object = engine::GameObject::Create(name);
        // The object stays inactive until Container is set, because a window added to an active
        // object reports a missing container at once, as the test with the bare object shows.
        object.SetActive(false);
        T& window = object.AddComponent<T>();
        engine::GameObject& container = engine::GameObject::Create("Container", &object.transform());
        container.SetActive(false);
        window.Container = &container;
        object.SetActive(true);
        return window;
    }

    // Call this after making the windows a test wants listed; one made later is not found by
    // GetWindow.
    static WindowManager& MakeManager() { return engine::GameObject::Create("UI").AddComponent<WindowManager>(); }
};

TEST_F(WindowManagerTest, ShowingAWindowHidesOnlyTheWindowsThatAreOpen)
{
    OfferWindow& open = MakeWindow<OfferWindow>("Offer");
    ChainWindow& closed = MakeWindow<ChainWindow>("Chain");
    SummaryWindow& summary = MakeWindow<SummaryWindow>("Summary");
    WindowManager& manager = MakeManager();
    // Opened directly, so the manager has to notice the open window from its state and not from an
    // earlier Show of its own.
    open.Show();

    manager.Show<SummaryWindow>();

    EXPECT_EQ(open.hides, 1);
    EXPECT_FALSE(open.IsOpen());
    EXPECT_EQ(closed.hides, 0) << "a closed window's Hide, with its hand-over, does not run";
    EXPECT_EQ(summary.shows, 1);
    EXPECT_TRUE(summary.IsOpen());
}

TEST_F(WindowManagerTest, TheFirstWindowOfTheTypeIsShownAndFound)
{
    SummaryWindow& first = MakeWindow<SummaryWindow>("Summary 1");
    SummaryWindow& second = MakeWindow<SummaryWindow>("Summary 2");
    ChainWindow& chain = MakeWindow<ChainWindow>("Chain");
    WindowManager& manager = MakeManager();

    manager.Show<SummaryWindow>();
    EXPECT_EQ(first.shows, 1);
    EXPECT_EQ(second.shows, 0);
    EXPECT_EQ(manager.GetWindow<SummaryWindow>(), &first);
    EXPECT_EQ(manager.GetWindow<ChainWindow>(), &chain);
    EXPECT_EQ(manager.GetWindow<OfferWindow>(), nullptr);
    // Asking for the base type matches derived windows too, so the earliest window created is the
    // answer.
    EXPECT_EQ(manager.GetWindow<WindowBase>(), &first);
}

TEST_F(WindowManagerTest, AMissingWindowIsLoggedByTypeAndTheOpenOnesStillClose)
{
    OfferWindow& offer = MakeWindow<OfferWindow>("Offer");
    WindowManager& manager = MakeManager();
    offer.Show();

    manager.Show<SummaryWindow>();

    EXPECT_FALSE(offer.IsOpen());
    EXPECT_TRUE(engine::Log::Contains(engine::LogType::Error, "SummaryWindow"));
}

TEST_F(WindowManagerTest, TheListHoldsTheWindowsActiveAtCreationAndSkipsDestroyedOnes)
{
    OfferWindow& offer = MakeWindow<OfferWindow>("Offer");
    SummaryWindow& inactive = MakeWindow<SummaryWindow>("Inactive summary");
    // Of the three windows here just the offer counts: this one is inactive when the manager is
    // created and the chain window is made after it.
    inactive.gameObject().SetActive(false);
    WindowManager& manager = MakeManager();
    MakeWindow<ChainWindow>("Late chain");

    EXPECT_EQ(manager.Windows().size(), 1u);
    EXPECT_EQ(manager.GetWindow<ChainWindow>(), nullptr);

    // The manager still has an entry for this window, so the lookup must pass over an entry whose
    // object is gone.
    engine::DestroyImmediate(&offer.gameObject());
    EXPECT_EQ(manager.GetWindow<OfferWindow>(), nullptr);
    manager.Show<OfferWindow>();
    EXPECT_TRUE(engine::Log::Contains(engine::LogType::Error, "OfferWindow"));
}

TEST_F(WindowManagerTest, AChainWindowHandsOverOncePerShowingHoweverOftenItIsHidden)
{
    ChainWindow& chain = MakeWindow<ChainWindow>("Chain");
    SummaryWindow& summary = MakeWindow<SummaryWindow>("Summary");
    WindowManager& manager = MakeManager();

    manager.Show<ChainWindow>();
    chain.Hide();
    chain.Hide();
    EXPECT_EQ(summary.shows, 1);

    // Showing the chain window again renews its hand-over, and it also closes the summary left
    // open by the first one.
    manager.Show<ChainWindow>();
    EXPECT_EQ(summary.hides, 1) << "showing the chain window closed the open summary";
    chain.Hide();
    EXPECT_EQ(summary.shows, 2) << "a new showing hands over again";
}

TEST_F(WindowManagerTest, AWindowWithoutContainerIsNeverOpenAndSaysSo)
{
    engine::GameObject& object = engine::GameObject::Create("Bare");
    OfferWindow& bare = object.AddComponent<OfferWindow>();
    EXPECT_TRUE(engine::Log::Contains(engine::LogType::Error, "Bare"));
    bare.Show();
    EXPECT_FALSE(bare.IsOpen());
    bare.Hide();
}

} // namespace
} // namespace game::testing
