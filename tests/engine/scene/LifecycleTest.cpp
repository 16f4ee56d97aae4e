/*
 * Checks the order in which behaviours get their hooks, and what happens when objects are created,
 * hidden, destroyed or changed while hooks are running. Most tests attach a Recorder, which writes
 * label and hook name into one shared journal, then run a fixed number of frames and compare the
 * journal with the expected sequence. Small helper behaviours act from inside their own hooks to
 * reach the nested cases. The last tests cover component lookups and reparenting, which read
 * results directly and need no frames.
 */
#include <algorithm>

#include <gtest/gtest.h>

#include "engine/core/Time.h"
#include "engine/scene/ExecutionOrder.h"
#include "engine/scene/Lifecycle.h"
#include "engine/scene/Objects.h"
#include "support/EngineFixture.h"
#include "support/Recorder.h"

namespace engine::testing {
namespace {

using ::testing::ElementsAre;

// The fixture's name hides engine::Lifecycle inside this namespace, which is why calls to the
// engine's class below are written with engine:: in front. The journal is shared by all recorders,
// so it is emptied before each test.
class Lifecycle : public EngineFixture {
protected:
    void SetUp() override
    {
        EngineFixture::SetUp();
        Recorder::Clear();
    }
};

// A recorder on a fresh object, labelled before its hooks run.
Recorder& Spawn(const std::string& name, const std::string& label)
{
    GameObject& object = GameObject::Create(name);
    // Hooks run as soon as a component is added to an active object. Hiding the object first holds
    // them back until the label is set, so no entry carries the wrong label.
    object.SetActive(false);
    Recorder& recorder = object.AddComponent<Recorder>();
    recorder.label = label;
    object.SetActive(true);
    return recorder;
}

constexpr const char* kTwoObjects = R"({"objects": [
    {"name": "A", "components": [{"type": "Recorder", "label": "A"}]},
    {"name": "B", "components": [{"type": "Recorder", "label": "B"}],
     "children": [{"name": "B1", "components": [{"type": "Recorder", "label": "B1"}]},
                  {"name": "Hidden", "active": false, "components": [{"type": "Recorder", "label": "H"}]}]}
]})";

TEST_F(Lifecycle, ASceneLoadCreatesAndEnablesEveryActiveObjectBeforeAnyStartsAndStartsBeforeTheFirstUpdate)
{
    AddScene("Two", kTwoObjects);
    std::vector<std::string> atSceneLoaded;
    // Copies the journal at the moment the event fires. The copy must hold every Awake and
    // OnEnable but no Start, as Start waits for the first frame.
    SceneManager::sceneLoaded().Add([&](const Scene&) { atSceneLoaded = Recorder::Journal(); });
    ASSERT_TRUE(SceneManager::LoadSceneNow("Two"));
    Frames(1);

    EXPECT_THAT(atSceneLoaded, ElementsAre("A:Awake", "A:OnEnable", "B:Awake", "B:OnEnable", "B1:Awake", "B1:OnEnable"));
    // Awake and OnEnable come in pairs per object, parents before children, while the Starts
    // follow together afterwards. Hidden has no entry at all.
    EXPECT_THAT(Recorder::Journal(), ElementsAre("A:Awake", "A:OnEnable", "B:Awake", "B:OnEnable", "B1:Awake", "B1:OnEnable",
                                                 "A:Start", "B:Start", "B1:Start"));
    // One frame gives exactly one update, so Start and the first Update fall in the same frame.
    for (Recorder* recorder : FindObjectsOfType<Recorder>())
        EXPECT_EQ(recorder->updates, 1) << recorder->label;
}

TEST_F(Lifecycle, AnInactiveObjectIsCreatedOnlyWhenFirstShown)
{
    AddScene("Two", kTwoObjects);
    SceneManager::LoadSceneNow("Two");
    Frames(1);
    Recorder::Clear();
    // Root 1 is B, the second object in the JSON. Looking a child up through its parent's
    // transform also finds an inactive one.
    Transform* found = SceneManager::GetActiveScene().GetRootGameObjects()[1]->transform().Find("Hidden");
    ASSERT_NE(found, nullptr);
    GameObject* hidden = &found->gameObject();
    // Three switches before one frame: Awake runs at the first showing only, OnEnable and
    // OnDisable at each switch, and Start once, when the frame comes.
    hidden->SetActive(true);
    hidden->SetActive(false);
    hidden->SetActive(true);
    Frames(1);
    EXPECT_THAT(Recorder::Journal(), ElementsAre("H:Awake", "H:OnEnable", "H:OnDisable", "H:OnEnable", "H:Start"));
}

TEST_F(Lifecycle, AnInstantiatedCopyIsCreatedInsideTheCallAndStartsOnlyOnceShown)
{
    GameObject& original = GameObject::Create("Original");
    // The object is active here, so Awake and OnEnable run before the label is set; the journal is
    // cleared after the frame to drop those entries.
    original.AddComponent<Recorder>().label = "O";
    Frames(1);
    Recorder::Clear();

    GameObject& copy = Instantiate(original);
    copy.GetComponent<Recorder>()->label = "C";
    // The entries carry O, so the label was copied before the hooks ran; C can only show up in
    // later entries.
    EXPECT_THAT(Recorder::Journal(), ElementsAre("O:Awake", "O:OnEnable")) << "hooks run inside Instantiate, before the caller renames it";
    // Hidden before its first frame, so Start is still owed. Three frames must not pay it; the
    // first frame after showing does, together with one update.
    copy.SetActive(false);
    Frames(3);
    EXPECT_EQ(Recorder::Filter("Start").size(), 0u);
    EXPECT_EQ(copy.GetComponent<Recorder>()->updates, 0);

    copy.SetActive(true);
    Frames(1);
    EXPECT_THAT(Recorder::Filter("Start"), ElementsAre("C:Start"));
    EXPECT_EQ(copy.GetComponent<Recorder>()->updates, 1);
    EXPECT_EQ(copy.name(), "Original") << "copies keep the template's name exactly";
}

TEST_F(Lifecycle, DeferredDestroyKeepsTheObjectUntilTheEndOfTheFrame)
{
    GameObject& object = Spawn("Doomed", "D").gameObject();
    Frames(1);
    // These handles turn false once their target is gone, so they can be asked after the destroy,
    // when plain references may no longer be used.
    Ref<GameObject> handle(&object);
    Ref<Recorder> recorder(object.GetComponent<Recorder>());

    Destroy(&object);
    EXPECT_TRUE(handle) << "a deferred destroy leaves the object until the end of the frame";
    Frames(1);
    EXPECT_FALSE(handle);
    EXPECT_FALSE(recorder);
    EXPECT_EQ(recorder.Get(), nullptr);
    // Destroying an enabled behaviour disables it first, so OnDisable comes before OnDestroy.
    EXPECT_THAT(Recorder::Journal(), ElementsAre("D:Awake", "D:OnEnable", "D:Start", "D:OnDisable", "D:OnDestroy"));
}

// Destroys another object at once from its own OnDestroy, which starts a second destruction while
// the first is still running. The handle gives null if the companion is already gone, and then
// nothing is done.
struct TakesAlongOnDestroy : Behaviour {
    Ref<GameObject> companion;
    void OnDestroy() override
    {
        if (GameObject* other = companion.Get())
            DestroyImmediate(other);
    }
};

// Destruction keeps its working lists from call to call; one started from inside another's hooks
// must neither lose the outer one's objects nor leave the next destruction stale lists.
TEST_F(Lifecycle, AnObjectDestroyedAtOnceFromAnotherDestructionsHookGoesAndBothTreesEndWhole)
{
    // Two trees of parent and child: Outer is destroyed directly, and Companion goes through the
    // hook on Outer. Each tree has a child, so a destruction that is cut short would leave one
    // behind.
    Recorder& outer = Spawn("Outer", "O");
    Recorder& outerChild = Spawn("OuterChild", "O1");
    outerChild.transform().SetParent(&outer.transform());
    Recorder& companion = Spawn("Companion", "C");
    Recorder& companionChild = Spawn("CompanionChild", "C1");
    companionChild.transform().SetParent(&companion.transform());
    outer.gameObject().AddComponent<TakesAlongOnDestroy>().companion = &companion.gameObject();
    Frames(1);
    // Taken before the destroy, since the Recorder references above must not be used after it.
    const Ref<GameObject> handles[] = {&outer.gameObject(), &outerChild.gameObject(), &companion.gameObject(), &companionChild.gameObject()};
    Recorder::Clear();

    DestroyImmediate(&outer.gameObject());
    for (const Ref<GameObject>& handle : handles)
        EXPECT_FALSE(handle);
    // Only the presence of each entry is checked; where the nested tree falls among the outer
    // one's hooks is left open.
    for (const char* destroyed : {"O:OnDestroy", "O1:OnDestroy", "C:OnDestroy", "C1:OnDestroy"})
        EXPECT_NE(std::find(Recorder::Journal().begin(), Recorder::Journal().end(), destroyed), Recorder::Journal().end()) << destroyed;

    Recorder::Clear();
    // A plain destruction after the nested one: exactly one OnDestroy and a living Survivor show
    // that it handled its own object only.
    GameObject& next = Spawn("Next", "N").gameObject();
    const Ref<GameObject> survivor(&Spawn("Survivor", "S").gameObject());
    DestroyImmediate(&next);
    EXPECT_TRUE(survivor);
    EXPECT_THAT(Recorder::Filter("OnDestroy"), ElementsAre("N:OnDestroy"));
}

TEST_F(Lifecycle, DestroyingOneComponentRemovesItFromLookups)
{
    GameObject& object = Spawn("Holder", "R").gameObject();
    // Destroys the component and not its object, so the object can still be asked for it. No frame
    // has run, hence no Start in the journal.
    DestroyImmediate(object.GetComponent<Recorder>());
    EXPECT_EQ(object.GetComponent<Recorder>(), nullptr);
    EXPECT_THAT(Recorder::Journal(), ElementsAre("R:Awake", "R:OnEnable", "R:OnDisable", "R:OnDestroy"));
}

TEST_F(Lifecycle, AnExceptionInACallbackIsLoggedAndTheFrameGoesOn)
{
    GameObject& broken = GameObject::Create("Broken");
    broken.AddComponent<Recorder>().throwInUpdate = true;
    GameObject& healthy = GameObject::Create("Healthy");
    Recorder& after = healthy.AddComponent<Recorder>();
    Frames(2);
    // Two updates on both objects show that an exception neither keeps the others from their turn
    // nor switches off the behaviour that threw it.
    EXPECT_EQ(after.updates, 2);
    EXPECT_EQ(broken.GetComponent<Recorder>()->updates, 2);
    EXPECT_TRUE(Log::Contains(LogType::Exception, "broken on purpose"));
    EXPECT_TRUE(Log::Contains(LogType::Exception, "Update of 'Broken'"));
}

// Answers a message by sending one to another object, and may take a neighbour away first.
struct Relay : Behaviour {
    std::string label;
    Ref<GameObject> forwardTo;
    Ref<Behaviour> disableFirst;
    void OnAnimatorIK(int layer) override
    {
        // Written before anything is forwarded, so the journal shows the order of entry. The layer
        // grows by one per hop and so tells how deep the send is nested.
        Recorder::Journal().push_back(label + ":" + std::to_string(layer));
        if (Behaviour* neighbour = disableFirst.Get())
            neighbour->SetEnabled(false);
        if (GameObject* next = forwardTo.Get())
            engine::Lifecycle::SendAnimatorIK(*next, layer + 1);
    }
};

TEST_F(Lifecycle, AMessageSentFromAHandlerReachesItsReceiversAndTheOuterSendCarriesOn)
{
    GameObject& first = GameObject::Create("First");
    GameObject& second = GameObject::Create("Second");
    GameObject& third = GameObject::Create("Third");
    Relay& a = first.AddComponent<Relay>();
    Relay& b = first.AddComponent<Relay>();
    Relay& c = first.AddComponent<Relay>();
    Relay& d = second.AddComponent<Relay>();
    Relay& e = second.AddComponent<Relay>();
    Relay& f = third.AddComponent<Relay>();
    a.label = "a", b.label = "b", c.label = "c", d.label = "d", e.label = "e", f.label = "f";
    a.forwardTo = Ref<GameObject>(&second);
    d.forwardTo = Ref<GameObject>(&third);
    b.disableFirst = Ref<Behaviour>(&c); // a receiver switched off during the send is skipped
    // a writes 0 and sends to Second; d writes 1 and sends to Third, where f writes 2. Then the
    // send to Second goes on with e, and the first one with b, which disables c before its turn,
    // so c writes nothing.
    engine::Lifecycle::SendAnimatorIK(first, 0);
    EXPECT_THAT(Recorder::Journal(), ElementsAre("a:0", "d:1", "f:2", "e:1", "b:0"));

    Recorder::Clear();
    // c is still disabled from the first send, so the expected list is the same.
    engine::Lifecycle::SendAnimatorIK(first, 0);
    EXPECT_THAT(Recorder::Journal(), ElementsAre("a:0", "d:1", "f:2", "e:1", "b:0")) << "a second send finds the same receivers";
}

struct Early : Behaviour {
    void Start() override { Recorder::Journal().push_back("Early:Start"); }
    void Update() override { Recorder::Journal().push_back("Early:Update"); }
};
struct Late : Behaviour {
    void Start() override { Recorder::Journal().push_back("Late:Start"); }
    void Update() override { Recorder::Journal().push_back("Late:Update"); }
};

TEST_F(Lifecycle, ExecutionOrderRunsEarlyTypesFirstWhateverTheirCreationOrder)
{
    // The order is set for the type and not for one object, so it goes back to 0 at the end to
    // keep it from reaching other tests.
    ExecutionOrder::Set<Early>(-100);
    GameObject& object = GameObject::Create("Mixed");
    // Late is added first, so creation order alone would give the opposite result. Both Starts
    // still come before either Update.
    object.AddComponent<Late>();
    object.AddComponent<Early>();
    Frames(1);
    EXPECT_THAT(Recorder::Journal(), ElementsAre("Early:Start", "Late:Start", "Early:Update", "Late:Update"));
    ExecutionOrder::Set<Early>(0);
}

// Switches one behaviour off and adds another from inside Update. Both handles start empty, so it
// does nothing until a test fills them.
struct Disabler : Behaviour {
    Ref<Behaviour> victim;
    Ref<GameObject> spawnParent;
    void Update() override
    {
        if (Behaviour* other = victim.Get())
            other->SetEnabled(false);
        if (GameObject* parent = spawnParent.Get())
            parent->AddComponent<Recorder>().label = "Spawned";
    }
};

TEST_F(Lifecycle, AnUpdateWalkNeitherVisitsABehaviourDisabledDuringItNorOneAddedDuringIt)
{
    GameObject& object = GameObject::Create("Walk");
    Disabler& disabler = object.AddComponent<Disabler>();
    Recorder& victim = object.AddComponent<Recorder>();
    Frames(1);
    EXPECT_EQ(victim.updates, 1);
    // Disabler was added before the victim and updates first, so the victim is switched off ahead
    // of its turn in the same walk and its count stays at 1.
    disabler.victim = Ref<Behaviour>(&victim);
    disabler.spawnParent = Ref<GameObject>(&object);
    Frames(1);
    EXPECT_EQ(victim.updates, 1);
    auto spawned = object.GetComponents<Recorder>();
    ASSERT_EQ(spawned.size(), 2u);
    EXPECT_EQ(spawned[1]->updates, 0) << "added during the walk: starts next frame";
    // Without this every further frame would add one more Recorder.
    disabler.spawnParent = nullptr;
    Frames(1);
    EXPECT_EQ(spawned[1]->updates, 1);
}

TEST_F(Lifecycle, LookupsFindInterfacesAndTellActiveOnlyFromInactiveIncluded)
{
    GameObject& root = GameObject::Create("Root");
    GameObject& child = GameObject::Create("Child", &root.transform());
    child.AddComponent<Recorder>().label = "inner";
    child.SetActive(false);
    // By default only active objects are searched; passing true includes the hidden child.
    EXPECT_EQ(root.GetComponentInChildren<Recorder>(), nullptr);
    ASSERT_NE(root.GetComponentInChildren<Recorder>(true), nullptr);
    EXPECT_EQ(root.GetComponentInChildren<Behaviour>(true)->name(), "Child") << "a base type finds derived components";
    EXPECT_TRUE(FindObjectsOfType<Recorder>().empty());
    EXPECT_EQ(FindObjectsOfType<Recorder>(true).size(), 1u);
    child.SetActive(true);
    // Grandchild has no Recorder of its own, so the search has to climb to Child.
    GameObject& grandchild = GameObject::Create("Grandchild", &child.transform());
    EXPECT_EQ(grandchild.GetComponentInParent<Recorder>()->label, "inner");
}

TEST_F(Lifecycle, ReparentingKeepsTheWorldPoseOrTheLocalPoseAsAsked)
{
    GameObject& parent = GameObject::Create("Parent");
    parent.transform().SetPosition({10, 0, 0});
    GameObject& kept = GameObject::Create("Kept");
    kept.transform().SetPosition({1, 2, 3});
    // Keeping the world pose changes the local one: 1 - 10 = -9 on x.
    kept.transform().SetParent(&parent.transform(), true);
    EXPECT_NEAR(kept.transform().position().x, 1.0f, 1e-5f);
    EXPECT_NEAR(kept.transform().localPosition().x, -9.0f, 1e-5f);

    GameObject& local = GameObject::Create("Local");
    local.transform().SetPosition({1, 2, 3});
    // Keeping the local pose moves the object in the world: 10 + 1 = 11 on x.
    local.transform().SetParent(&parent.transform(), false);
    EXPECT_NEAR(local.transform().position().x, 11.0f, 1e-5f);

    // Kept was attached first and had index 0; moving Local to the front pushes it to 1, and
    // moving Local to the end reverses that.
    local.transform().SetAsFirstSibling();
    EXPECT_EQ(parent.transform().GetChild(0)->name(), "Local");
    EXPECT_EQ(kept.transform().GetSiblingIndex(), 1);
    parent.transform().GetChild(0)->SetAsLastSibling();
    EXPECT_EQ(parent.transform().GetChild(1)->name(), "Local");
}

} // namespace
} // namespace engine::testing
