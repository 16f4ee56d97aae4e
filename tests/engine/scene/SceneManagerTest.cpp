/*
 * Checks how one scene replaces another: when the switch happens, in which order the old scene
 * goes and the new one comes, what survives, and what a failed load leaves behind. LoadSceneNow
 * switches inside the call and sets up each test's starting scene; LoadScene and LoadSceneAsync
 * take effect while a frame is run. The Recorder journal gives the order of hooks, and HandOver
 * passes a value through Prefs from the old scene's destruction to the new scene's creation.
 */
#include <gtest/gtest.h>

#include "engine/data/TypeRegistry.h"
#include "engine/scene/Objects.h"
#include "engine/storage/Prefs.h"
#include "support/EngineFixture.h"
#include "support/Recorder.h"

namespace engine::testing {
namespace {

using ::testing::ElementsAre;

// Writes a key when destroyed and reads it when created, like a level handing over state.
class HandOver : public Behaviour {
public:
    std::string readAtAwake;
    std::string activeSceneAtAwake;
    void Awake() override
    {
        // The fallback "none" tells a key that was not yet written from one that the old scene
        // left.
        readAtAwake = Prefs::GetString("handover", "none");
        activeSceneAtAwake = SceneManager::GetActiveScene().name();
    }
    // Stores the name of the scene that is active during destruction, so the old scene must still
    // be the active one at that point.
    void OnDestroy() override { Prefs::SetString("handover", SceneManager::GetActiveScene().name()); }
};
// Makes the type known by name, so the scene JSON below can create it.
ENGINE_COMPONENT(HandOver) {}

class Scenes : public EngineFixture {
protected:
    void SetUp() override
    {
        EngineFixture::SetUp();
        Recorder::Clear();
        // A key left by another test would be read in Awake and hide a missing write.
        Prefs::DeleteAll();
        // The order of these calls gives the build indices: First 0, Second 1, Third 2.
        AddScene("First", R"({"objects": [{"name": "Old", "components": [{"type": "Recorder", "label": "old"}, {"type": "HandOver"}]}]})");
        AddScene("Second", R"({"objects": [{"name": "New", "components": [{"type": "Recorder", "label": "new"}, {"type": "HandOver"}]}]})");
        AddScene("Third", R"({"objects": [{"name": "Third", "components": [{"type": "Recorder", "label": "third"}]}]})");
    }
};

TEST_F(Scenes, TheOldSceneIsGoneBeforeTheNewOneIsCreatedAndTheNewOneIsActiveMeanwhile)
{
    ASSERT_TRUE(SceneManager::LoadSceneNow("First"));
    Frames(1);
    std::vector<std::string> unloaded;
    SceneManager::sceneUnloaded().Add([&](const SceneInfo& info) { unloaded.push_back(info.name); });
    // First has already written its Awake, OnEnable and Start; clearing them leaves only the
    // entries of the switch.
    Recorder::Clear();

    SceneManager::LoadScene("Second");
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "First") << "a load waits for the end of the frame";
    Frames(1);

    // The switch comes after the frame's updates, so the new scene has no Start yet; it follows in
    // the next frame.
    EXPECT_THAT(Recorder::Journal(), ElementsAre("old:OnDisable", "old:OnDestroy", "new:Awake", "new:OnEnable"));
    EXPECT_THAT(unloaded, ElementsAre("First"));
    const HandOver* created = FindObjectOfType<HandOver>();
    ASSERT_NE(created, nullptr);
    EXPECT_EQ(created->readAtAwake, "First") << "what the old scene wrote on destroy is there at creation";
    EXPECT_EQ(created->activeSceneAtAwake, "Second");
    Frames(1);
    EXPECT_THAT(Recorder::Filter("Start"), ElementsAre("new:Start"));
}

TEST_F(Scenes, TheLastLoadAskedForInAFrameWins)
{
    SceneManager::LoadSceneNow("First");
    // Both requests fall in the same frame. The second replaces the first, one by name and one by
    // index, and since no "new:Awake" is written, Second is never created.
    SceneManager::LoadScene("Second");
    SceneManager::LoadScene(SceneManager::BuildIndexOf("Third"));
    Frames(1);
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "Third");
    EXPECT_EQ(SceneManager::GetActiveScene().buildIndex(), 2);
    EXPECT_TRUE(Recorder::Filter("Awake") == std::vector<std::string>({"old:Awake", "third:Awake"}));
}

TEST_F(Scenes, ObjectsMarkedToSurviveKeepTheirHooksAndStayFindable)
{
    SceneManager::LoadSceneNow("First");
    GameObject& keeper = GameObject::Create("Keeper");
    GameObject& child = GameObject::Create("Child", &keeper.transform());
    Recorder& recorder = child.AddComponent<Recorder>();
    SceneManager::DontDestroyOnLoad(child); // marks the whole root
    Frames(1);
    SceneManager::LoadScene("Second");
    Frames(2);
    EXPECT_TRUE(Ref<Recorder>(&recorder));
    // One frame before the switch and two after it make three updates, so the survivor misses
    // none.
    EXPECT_EQ(recorder.updates, 3);
    EXPECT_EQ(keeper.scene(), &SceneManager::PersistentScene());
    // The survivor and the Recorder of Second; the one from First is gone.
    EXPECT_EQ(FindObjectsOfType<Recorder>().size(), 2u);
}

TEST_F(Scenes, ABackgroundLoadWaitsForActivationWhileTheRunningSceneGoesOn)
{
    SceneManager::LoadSceneNow("First");
    // The operation is kept so that the flag can hold the switch back: progress then stops at 0.9
    // and isDone stays false, however many frames pass.
    std::shared_ptr<SceneLoadOperation> operation = SceneManager::LoadSceneAsync("Second");
    operation->allowSceneActivation = false;
    Frames(5);
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "First");
    EXPECT_FLOAT_EQ(operation->progress(), 0.9f);
    EXPECT_FALSE(operation->isDone());
    // Five updates in five frames: the waiting load does not hold up the running scene.
    EXPECT_EQ(FindObjectOfType<Recorder>()->updates, 5);

    operation->allowSceneActivation = true;
    Frames(1);
    EXPECT_TRUE(operation->isDone());
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "Second");
}

TEST_F(Scenes, ASceneThatFailsToLoadLeavesTheRunningSceneAlone)
{
    // A is valid and stands before the bad B, so a loader that created objects as it read them
    // would wake A before it found the error.
    AddScene("Broken", R"({"objects": [{"name": "A", "components": [{"type": "Recorder"}]}, {"name": "B", "components": [{"type": "NoSuchThing"}]}]})");
    SceneManager::LoadSceneNow("First");
    Recorder::Clear();
    // The request itself reports nothing here; the failure shows in the log once the frame has
    // run.
    SceneManager::LoadScene("Broken");
    Frames(1);
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "First");
    EXPECT_TRUE(Recorder::Filter("Awake").empty()) << "nothing of the broken scene was created";
    EXPECT_TRUE(Recorder::Filter("OnDestroy").empty()) << "and nothing of the running one was destroyed";
    EXPECT_TRUE(Log::Contains(LogType::Error, "unknown component type 'NoSuchThing'"));
}

} // namespace
} // namespace engine::testing
