/*
 * Exercises the helpers a running level leans on, in frames stepped by hand: the hub lookup, the
 * dispatcher that calls CustomUpdate, delayed calls, the sun's return to brightness and a range
 * mapping. Sixty frames count as one second, so delays are checked by frame counts. Results are
 * mostly read from journals, lists of strings that callbacks append to, because the order of the
 * calls matters as much as their number.
 */
#include <gtest/gtest.h>

#include "engine/core/Time.h"
#include "engine/render/Light.h"
#include "engine/scene/Objects.h"
#include "game/GameFixture.h"
#include "game/frame/MonoCached.h"
#include "game/frame/Observer.h"
#include "game/frame/UpdateManager.h"
#include "game/frame/UsefulMethods.h"

namespace game::testing {
namespace {

class Runtime : public GameFixture {};

TEST_F(Runtime, TheSingletonLookupLogsItsTwoExactErrorsAndRefindsAfterASceneChange)
{
    engine::Log::ClearRecent();
    EXPECT_EQ(Observer::Instance(), nullptr);
    EXPECT_TRUE(engine::Log::Contains(engine::LogType::Error, "В сцене не найдено синглтонаgame::Observer"));

    engine::GameObject::Create("A").AddComponent<Observer>();
    // With two hubs present the lookup logs the second error but still returns one of them, here
    // A, so callers never get null for a duplicate.
    engine::GameObject::Create("B").AddComponent<Observer>();
    Observer* first = Observer::Instance();
    EXPECT_TRUE(engine::Log::Contains(engine::LogType::Error, "В сцене найдено несколько синглтонов."));
    EXPECT_EQ(first->name(), "A");

    AddScene("Next", R"({"objects": [{"name": "C", "components": [{"type": "Observer"}]}]})");
    engine::SceneManager::LoadSceneNow("Next");
    ASSERT_NE(Observer::Instance(), nullptr);
    EXPECT_EQ(Observer::Instance()->name(), "C") << "the old scene's hub is gone with it";
}

// Records its custom calls and can change the dispatcher's lists from inside them.
class Worker : public MonoCached {
public:
    std::string label;
    std::vector<std::string>* journal = nullptr;
    bool disableSelf = false;
    engine::Ref<engine::GameObject> enableOther;
    void CustomUpdate() override
    {
        journal->push_back(label);
        // The label is already written, so the worker's last call still counts. Clearing the flag
        // first makes it switch itself off once and lets a later SetEnabled(true) last.
        if (disableSelf) {
            disableSelf = false;
            SetEnabled(false);
        }
        // The reference is dropped before the activation, so later calls of this worker do not
        // activate the other object again.
        if (engine::GameObject* other = enableOther.Get()) {
            enableOther = nullptr;
            other->SetActive(true);
        }
    }
};

TEST_F(Runtime, TheDispatcherWalkSeesChangesToItsListsAsTheyHappen)
{
    engine::GameObject::Create("Dispatcher").AddComponent<UpdateManager>();
    std::vector<std::string> journal;
    // The object is inactive while the worker is added and filled in, because CustomUpdate writes
    // through the journal pointer and must not run while that is null.
    auto make = [&](const char* label, bool active) -> Worker& {
        engine::GameObject& object = engine::GameObject::Create(label);
        object.SetActive(false);
        Worker& worker = object.AddComponent<Worker>();
        worker.label = label;
        worker.journal = &journal;
        object.SetActive(active);
        return worker;
    };
    Worker& a = make("a", true);
    make("b", true);
    Worker& late = make("late", false);
    Frames(1);
    EXPECT_EQ(journal, (std::vector<std::string>{"a", "b"}));

    journal.clear();
    a.disableSelf = true;
    // The walk goes by position: a leaves slot 0 during its own call, b slides from slot 1 into
    // slot 0, and the walk moves on to slot 1, which is now past the end.
    Frames(1);
    EXPECT_EQ(journal, (std::vector<std::string>{"a"})) << "b moved into a's place and is skipped this frame only";
    journal.clear();
    Frames(1);
    EXPECT_EQ(journal, (std::vector<std::string>{"b"}));

    journal.clear();
    // Enabling a again puts it behind b, so the list is b, a. During a's call late joins at the
    // end, and the walk still reaches it.
    a.SetEnabled(true);
    a.enableOther = engine::Ref<engine::GameObject>(&late.gameObject());
    Frames(1);
    EXPECT_EQ(journal, (std::vector<std::string>{"b", "a", "late"})) << "enabled during the walk: called in the same walk";
}

TEST_F(Runtime, DeferredCallsWaitInGameOrRealTimeAndDieWithTheirTarget)
{
    UsefulMethods& methods = engine::GameObject::Create("Methods").AddComponent<UsefulMethods>();
    engine::GameObject& target = engine::GameObject::Create("Target");
    std::vector<std::string> made;
    // With the scale at 0 game time stands still, so the half-second game call cannot come due
    // until the scale is put back to 1.
    engine::Time::SetTimeScale(0);
    methods.DelayedCall(0.5f, [&] { made.push_back("game"); });
    methods.DelayedCallRealtime(0.5f, [&] { made.push_back("real"); });
    methods.OneFrameDelay([&] { made.push_back("frame"); });
    methods.DelayedCallRealtime(0.1f, target, [&] { made.push_back("bound"); });
    EXPECT_TRUE(made.empty()) << "never before the caller returns";
    // The bound call was due after 0.1 seconds, but its target goes first, so "bound" must be
    // missing from the list.
    engine::Destroy(&target);
    Frames(60);
    EXPECT_EQ(made, (std::vector<std::string>{"frame", "real"}));
    engine::Time::SetTimeScale(1);
    // Thirty frames at normal scale add the half second of game time that the first call was still
    // waiting for.
    Frames(30);
    EXPECT_EQ(made.back(), "game");

    made.clear();
    methods.DelayedCall(0.1f, [&] { made.push_back("dropped"); });
    methods.gameObject().SetActive(false);
    Frames(30);
    EXPECT_TRUE(made.empty()) << "pending calls go with a deactivated host";
}

TEST_F(Runtime, TheSunBrightensBackToAtLeastNinetyFivePercentAndStops)
{
    UsefulMethods& methods = engine::GameObject::Create("Methods").AddComponent<UsefulMethods>();
    engine::Light& sun = engine::GameObject::Create("Sun").AddComponent<engine::Light>();
    Frames(1);
    sun.SetIntensity(0.97f);
    methods.ResetSunIntensity(sun);
    EXPECT_FLOAT_EQ(sun.intensity(), 0.97f) << "already bright enough: nothing to do";

    sun.SetIntensity(0.2f);
    methods.ResetSunIntensity(sun);
    EXPECT_GT(sun.intensity(), 0.2f) << "the first step is taken at once";
    Frames(120);
    EXPECT_GE(sun.intensity(), 0.95f);
    EXPECT_LE(sun.intensity(), 1.0f);
    const float settled = sun.intensity();
    Frames(10);
    EXPECT_FLOAT_EQ(sun.intensity(), settled) << "it stops once bright enough";
}

TEST_F(Runtime, RemapIsNotClamped)
{
    EXPECT_FLOAT_EQ(UsefulMethods::Remap(5, 0, 10, 0, 1), 0.5f);
    // 20 lies two spans of 10 above the lower bound, so it maps to 2.0, beyond the target range of
    // 0 to 1.
    EXPECT_FLOAT_EQ(UsefulMethods::Remap(20, 0, 10, 0, 1), 2.0f);
}

} // namespace
} // namespace game::testing
