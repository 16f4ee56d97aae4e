/*
 * Checks how an event keeps and calls its handlers, which may be member functions of a behaviour
 * or plain callables with an optional owner. Raise works on the handlers present when it starts,
 * so handlers may add and remove others, or themselves, while it runs. Handlers whose owner has
 * been destroyed are skipped and dropped, and one that throws does not stop the rest. A last test
 * checks that a Ref empties when its object goes away.
 */
#include <gtest/gtest.h>

#include "engine/core/Event.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Objects.h"
#include "support/EngineFixture.h"

namespace engine::testing {
namespace {

// Records the values it hears in order and can remove itself from inside its own call. For that,
// event must be set before removeSelfWhenHeard; the pointer is not owned.
class Listener : public Behaviour {
public:
    std::vector<int> heard;
    Event<int>* event = nullptr;
    bool removeSelfWhenHeard = false;
    void OnValue(int value)
    {
        heard.push_back(value);
        if (removeSelfWhenHeard)
            event->Remove(this, &Listener::OnValue);
    }
};

class Events : public EngineFixture {};

TEST_F(Events, AddingTwiceRunsTwiceAndRemovingTakesOneOccurrence)
{
    Event<int> event;
    Listener& listener = GameObject::Create("L").AddComponent<Listener>();
    event.Add(&listener, &Listener::OnValue);
    event.Add(&listener, &Listener::OnValue);
    // Registered twice, the listener hears 1 twice. One removal leaves one registration, so it
    // hears 2 once, and after the next removal it does not hear 3.
    event.Raise(1);
    event.Remove(&listener, &Listener::OnValue);
    event.Raise(2);
    event.Remove(&listener, &Listener::OnValue);
    event.Remove(&listener, &Listener::OnValue); // nothing left: harmless
    event.Raise(3);
    EXPECT_EQ(listener.heard, (std::vector<int>{1, 1, 2}));
}

TEST_F(Events, ARaiseCallsTheHandlersPresentWhenItBeganInOrder)
{
    Event<int> event;
    std::vector<std::string> calls;
    // Declared ahead of both handlers because the first captures it by reference and needs its id,
    // which is known only once the second has been added.
    Event<int>::HandlerId second = 0;
    event.Add([&](int) {
        calls.push_back("first");
        event.Remove(second);                                    // removed meanwhile: still called this time
        event.Add([&](int) { calls.push_back("late"); });         // added meanwhile: not called this time
    });
    second = event.Add([&](int) { calls.push_back("second"); });
    event.Raise(0);
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "second"}));
    calls.clear();
    event.Raise(0);
    // The second raise starts with "first" and the one "late" added before. The further "late"
    // added during this raise has to wait for the next.
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "late"}));
}

TEST_F(Events, TheIdThatAddReturnsRemovesThatHandlerAndNoOther)
{
    Event<> event;
    const Listener& owner = GameObject::Create("Owner").AddComponent<Listener>();
    std::vector<int> calls;
    const Event<>::HandlerId first = event.Add([&] { calls.push_back(1); });
    // The owner ties the handler to the listener's lifetime, but its id removes it like any other.
    const Event<>::HandlerId owned = event.Add([&] { calls.push_back(2); }, &owner);
    const Event<>::HandlerId last = event.Add([&] { calls.push_back(3); });
    event.Remove(owned);
    event.Remove(owned); // already gone: harmless
    event.Raise();
    event.Remove(first);
    event.Raise();
    EXPECT_EQ(calls, (std::vector<int>{1, 3, 3}));
    event.Remove(last);
    EXPECT_TRUE(event.Empty());
}

TEST_F(Events, AHandlerWhoseObjectIsDestroyedIsSkippedAndDropped)
{
    Event<int> event;
    Listener& gone = GameObject::Create("Gone").AddComponent<Listener>();
    Listener& stays = GameObject::Create("Stays").AddComponent<Listener>();
    event.Add(&gone, &Listener::OnValue);
    int ownedCalls = 0;
    event.Add([&](int) { ++ownedCalls; }, &gone);
    event.Add(&stays, &Listener::OnValue);
    DestroyImmediate(&gone.gameObject());
    // Both handlers tied to the destroyed listener, the member function and the owned lambda, are
    // passed over, and afterwards only one handler is counted.
    event.Raise(7);
    EXPECT_EQ(stays.heard, (std::vector<int>{7}));
    EXPECT_EQ(ownedCalls, 0);
    EXPECT_EQ(event.Count(), 1u);
}

TEST_F(Events, AThrowingHandlerIsLoggedAndTheRestStillRun)
{
    Event<> event;
    int after = 0;
    event.Add([] { throw std::runtime_error("handler broke"); });
    event.Add([&] { ++after; });
    // The exception must not leave Raise, or the counter below would stay at 0.
    event.Raise();
    EXPECT_EQ(after, 1);
    EXPECT_TRUE(Log::Contains(LogType::Exception, "handler broke"));
}

TEST_F(Events, AHandlerCanRemoveItselfDuringTheRaise)
{
    Event<int> event;
    Listener& listener = GameObject::Create("L").AddComponent<Listener>();
    listener.event = &event;
    listener.removeSelfWhenHeard = true;
    event.Add(&listener, &Listener::OnValue);
    // The listener takes itself off the list while its own handler is still running, so the second
    // raise does not reach it.
    event.Raise(1);
    event.Raise(2);
    EXPECT_EQ(listener.heard, (std::vector<int>{1}));
}

TEST(Refs, AHandleReadsAsEmptyOnceItsObjectIsGoneEvenIfTheSlotIsReused)
{
    auto first = GameObject::CreateDetached("first");
    Ref<GameObject> handle(first.get());
    EXPECT_EQ(handle.Get(), first.get());
    // Destroys the object while the handle still refers to it. The handle must notice this by
    // itself and must not come back to life when a new object takes the same slot.
    first.reset();
    EXPECT_FALSE(handle);
    auto second = GameObject::CreateDetached("second"); // likely reuses the slot
    EXPECT_FALSE(handle);
    EXPECT_EQ(handle.Get(), nullptr);
}

} // namespace
} // namespace engine::testing
