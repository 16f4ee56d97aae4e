/*
 * Runs component hooks and keeps the state they depend on in one shared Runtime: the sorted
 * dispatch list, the behaviours waiting to start and the destroy queues. Enabling a behaviour
 * makes it pending; RunStartPhase calls Start and merges it into dispatch, which the update phases
 * then walk. Disabling blanks its entry at once, and the gap is closed only while no walk is
 * running. Destroy queues its target, and FlushDestroyQueue drains the queues through DestroyNow,
 * which disables, calls OnDestroy and then frees. Hooks can re-enter this code, so flags are set
 * before a hook runs and checked again after it.
 */
#include "engine/scene/Lifecycle.h"

#include <algorithm>
#include <iterator>

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "engine/core/StackTrace.h"
#include "engine/core/TypeName.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/ExecutionOrder.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/sequence/SequenceScheduler.h"

namespace engine {

namespace {

// The list is sorted by order, then serial, and an entry keeps both when its behaviour is cleared,
// because UnlistFromDispatch searches by them.
struct DispatchEntry {
    int order;
    std::uint64_t serial;
    Behaviour* behaviour; // nullptr once unlisted; compacted at safe points
};

// The serial breaks ties: {-5, 9} comes before {0, 3}, which comes before {0, 7}.
bool Before(const DispatchEntry& a, const DispatchEntry& b)
{
    return a.order != b.order ? a.order < b.order : a.serial < b.serial;
}

// A list borrowed from `kept` for one call and handed back after it, so its capacity serves the
// next call. A call made from inside another's hooks finds `kept` empty and grows a list of its
// own; of the two, the larger is kept.
template <typename T>
class Borrowed {
public:
    explicit Borrowed(std::vector<T>& kept) : kept_(kept), list_(std::move(kept)) { list_.clear(); }
    ~Borrowed()
    {
        // The elements go now, so no Ref lingers in the kept list; only capacity is handed back.
        // If a nested call has already returned a list of capacity 64, an outer list of 16 is
        // simply freed.
        list_.clear();
        if (list_.capacity() >= kept_.capacity())
            kept_ = std::move(list_);
    }
    Borrowed(const Borrowed&) = delete;
    Borrowed& operator=(const Borrowed&) = delete;

    std::vector<T>& operator*() { return list_; }
    std::vector<T>* operator->() { return &list_; }

private:
    std::vector<T>& kept_;
    std::vector<T> list_;
};

struct Runtime {
    std::vector<DispatchEntry> dispatch;
    // May name a behaviour twice, or one disabled since it was added; RunStartPhase filters both.
    std::vector<Ref<Behaviour>> pending;
    std::vector<Ref<GameObject>> destroyObjects;
    std::vector<Ref<Component>> destroyComponents;
    // Working lists of the calls below, kept between calls for their capacity (see Borrowed), so
    // that activation, destruction and starts in a running level allocate nothing. One each:
    // calls nest (destroying deactivates), and a nested call finding its list taken would grow
    // a new one every time.
    struct Kept {
        std::vector<DispatchEntry> mergedDispatch;
        std::vector<Ref<Behaviour>> startBatch;
        std::vector<GameObject*> awakenRoots;
        std::vector<GameObject*> activated;
        std::vector<Ref<Component>> awakening;
        std::vector<GameObject*> deactivated;
        std::vector<Ref<GameObject>> going;
        std::vector<GameObject*> goingSubtree;
        std::vector<GameObject*> goingStack;
        std::vector<Ref<Component>> flushComponents;
        std::vector<Ref<GameObject>> flushObjects;
    } kept;
    // The receivers of the messages being sent, innermost send on top; kept for its capacity.
    std::vector<Ref<Behaviour>> receivers;
    // Equals the number of nullptr entries in dispatch, so DispatchCount needs no scan.
    std::size_t nulls = 0;
    // Depth of walks in progress; while it is above zero, entries of dispatch must not shift.
    int walking = 0;
};

Runtime& State()
{
    static Runtime runtime;
    return runtime;
}

// Stops an exception at the hook's edge, so the loops and counters around the call carry on as if
// it had returned. The typeid is taken through a reference, so the log names the derived type.
template <typename Hook>
void Guarded(const char* hookName, const Component& component, Hook&& hook)
{
    try {
        hook();
    } catch (...) {
        LogCurrentException(fmt::format("{} of '{}' ({})", hookName, component.name(), ShortTypeName(typeid(component))));
    }
}

void CompactDispatch()
{
    Runtime& state = State();
    // Erasing during a walk would move later entries under its index, so blanks stay until a call
    // made outside any walk.
    if (state.nulls == 0 || state.walking > 0)
        return;
    std::erase_if(state.dispatch, [](const DispatchEntry& e) { return e.behaviour == nullptr; });
    state.nulls = 0;
}

// Sorts the entries from `firstNew` on and merges them into the sorted ones before, through the
// kept second list rather than inplace_merge's buffer of its own.
void MergeNewlyListed(std::size_t firstNew)
{
    Runtime& state = State();
    const auto middle = state.dispatch.begin() + static_cast<std::ptrdiff_t>(firstNew);
    // With orders {1, 4, 9} listed and {6, 2} appended at firstNew 3, the tail sorts to {2, 6} and
    // the merge gives {1, 2, 4, 6, 9}. The swap then leaves the old storage in the kept list for
    // next time.
    std::sort(middle, state.dispatch.end(), Before);
    std::vector<DispatchEntry>& merged = state.kept.mergedDispatch;
    merged.clear();
    merged.reserve(state.dispatch.size());
    std::merge(state.dispatch.begin(), middle, middle, state.dispatch.end(), std::back_inserter(merged), Before);
    state.dispatch.swap(merged);
}

template <typename Call>
void Walk(Call call)
{
    Runtime& state = State();
    // Holds off CompactDispatch while the index is in use. The callers wrap their hooks in
    // Guarded, so a throwing hook does not skip the decrement below.
    ++state.walking;
    // Entries are only appended in the start phase, so the size is fixed during a walk;
    // behaviours disabled meanwhile read as nullptr and are skipped.
    const std::size_t count = state.dispatch.size();
    for (std::size_t i = 0; i < count; ++i)
        if (Behaviour* behaviour = state.dispatch[i].behaviour)
            call(*behaviour);
    --state.walking;
}

} // namespace

void Lifecycle::CallAwake(Component& c) { Guarded("Awake", c, [&] { c.Awake(); }); }
// Enabling and disabling mirror each other: the engine part comes up before OnEnable and goes down
// after OnDisable.
void Lifecycle::CallOnEnable(Component& c) { Guarded("OnEnable", c, [&] { c.EngineEnable(); c.OnEnable(); }); }
void Lifecycle::CallOnDisable(Component& c) { Guarded("OnDisable", c, [&] { c.OnDisable(); c.EngineDisable(); }); }
void Lifecycle::CallOnDestroy(Component& c) { Guarded("OnDestroy", c, [&] { c.OnDestroy(); }); }

// A parent that is already being destroyed is ignored, and the object becomes a root of the active
// scene. Under a parent that has no scene the tree gets none either, so RefreshActive leaves it
// without callbacks.
GameObject& Lifecycle::Place(std::unique_ptr<GameObject> object, Transform* parent, const Pose* pose)
{
    GameObject& placed = *object;
    if (parent != nullptr && !parent->gameObject().destroying_) {
        GameObject& parentObject = parent->gameObject();
        placed.parent_ = &parentObject;
        placed.transform().MarkWorldDirty();
        placed.SetSceneRecursive(parentObject.scene_);
        parentObject.children_.push_back(std::move(object));
    } else {
        Scene& scene = SceneManager::GetActiveScene();
        placed.SetSceneRecursive(&scene);
        scene.roots_.push_back(std::move(object));
    }
    // The pose is set before activation, so Awake and OnEnable already see the object where it
    // belongs.
    if (pose != nullptr)
        placed.transform().SetPositionAndRotation(pose->position, pose->rotation);
    RefreshActive(placed);
    return placed;
}

// ---- activation ------------------------------------------------------------------------------

void Lifecycle::CollectActivated(GameObject& object, std::vector<GameObject*>& out)
{
    // The whole subtree is flagged before the caller runs a hook, so the first Awake already sees
    // its descendants as active. Parents precede children, and a child with activeSelf_ off keeps
    // its entire subtree out.
    object.activeInHierarchy_ = true;
    out.push_back(&object);
    for (auto& child : object.children_)
        if (child->activeSelf_ && !child->activeInHierarchy_)
            CollectActivated(*child, out);
}

void Lifecycle::CollectDeactivated(GameObject& object, std::vector<GameObject*>& out)
{
    object.activeInHierarchy_ = false;
    out.push_back(&object);
    for (auto& child : object.children_)
        if (child->activeInHierarchy_)
            CollectDeactivated(*child, out);
}

void Lifecycle::RefreshActive(GameObject& object)
{
    // An object without a parent counts as having an active one when it is in a scene; a detached
    // root therefore stays inactive even with activeSelf_ on.
    const bool parentActive = object.parent_ == nullptr ? object.scene_ != nullptr : object.parent_->activeInHierarchy_;
    const bool shouldBeActive = parentActive && object.activeSelf_ && object.scene_ != nullptr;
    if (shouldBeActive == object.activeInHierarchy_)
        return;
    if (shouldBeActive) {
        Awaken(object, false);
        return;
    }
    Borrowed deactivated(State().kept.deactivated);
    CollectDeactivated(object, *deactivated);
    for (GameObject* each : *deactivated) {
        // The size is read again on each pass and no iterator is held, because a disable hook may
        // attach a component and reallocate this vector.
        for (std::size_t i = 0; i < each->components_.size(); ++i) {
            Component& component = *each->components_[i];
            if (component.enableCalled_)
                Disable(component);
            // This also reaches behaviours that were not enabled, and comes after OnDisable for
            // those that were.
            if (auto* behaviour = dynamic_cast<Behaviour*>(&component))
                SequenceScheduler::Instance().StopAll(*behaviour);
        }
    }
}

void Lifecycle::Awaken(GameObject& root, bool byExecutionOrder)
{
    Borrowed roots(State().kept.awakenRoots);
    roots->push_back(&root);
    Awaken(*roots, byExecutionOrder);
}

void Lifecycle::Awaken(const std::vector<GameObject*>& roots, bool byExecutionOrder)
{
    Borrowed activated(State().kept.activated);
    // Roots that are switched off, already active or under an inactive parent are passed over; the
    // latter wake when that parent does.
    for (GameObject* root : roots)
        if (root->scene_ != nullptr && root->activeSelf_ && !root->activeInHierarchy_
            && (root->parent_ == nullptr || root->parent_->activeInHierarchy_))
            CollectActivated(*root, *activated);

    Borrowed kept(State().kept.awakening);
    std::vector<Ref<Component>>& components = *kept;
    // Hooks can add, remove or destroy components, so they run from this snapshot of Refs and not
    // from the objects' own vectors. A component attached meanwhile to an active object is woken
    // by ComponentAttached.
    for (GameObject* object : *activated)
        for (auto& component : object->components_)
            components.emplace_back(component.get());
    if (byExecutionOrder) {
        // Components that are not behaviours count as order 0, and ties keep the order collected
        // above. Orders 5, 0, -10, 0 run as -10, the first 0, the second 0, then 5.
        std::stable_sort(components.begin(), components.end(), [](const Ref<Component>& a, const Ref<Component>& b) {
            const auto* ba = dynamic_cast<const Behaviour*>(a.Get());
            const auto* bb = dynamic_cast<const Behaviour*>(b.Get());
            return (ba ? ba->executionOrder_ : 0) < (bb ? bb->executionOrder_ : 0);
        });
    }
    for (const Ref<Component>& ref : components) {
        Component* component = ref.Get();
        // An earlier hook may have destroyed or hidden this one.
        if (component == nullptr || component->destroyed_ || !component->gameObject_->activeInHierarchy_)
            continue;
        // Each component gets Awake and then OnEnable before the next one gets Awake, so an
        // OnEnable cannot count on later components being awake. Awake runs for disabled
        // components too, and the flag is set first so that a re-entrant call does not repeat it.
        if (!component->awoken_) {
            component->awoken_ = true;
            CallAwake(*component);
        }
        // Awake may have disabled or destroyed the component, hidden its object or enabled it
        // already, so everything is tested again.
        if (component->enabled_ && !component->enableCalled_ && !component->destroyed_ && component->gameObject_->activeInHierarchy_)
            Enable(*component);
    }
}

void Lifecycle::Enable(Component& component)
{
    // Set before the hook so that OnEnable can disable its own component: Disable then clears the
    // flag, and the test below keeps the behaviour out of the pending list.
    component.enableCalled_ = true;
    CallOnEnable(component);
    if (auto* behaviour = dynamic_cast<Behaviour*>(&component); behaviour != nullptr && component.enableCalled_)
        ListForDispatch(*behaviour);
}

void Lifecycle::Disable(Component& component)
{
    // The flag and the dispatch entry go before the hook, so a nested disable does not call
    // OnDisable twice and a walk in progress skips this behaviour from here on.
    component.enableCalled_ = false;
    if (auto* behaviour = dynamic_cast<Behaviour*>(&component))
        UnlistFromDispatch(*behaviour);
    CallOnDisable(component);
}

void Lifecycle::SetComponentEnabled(Component& component, bool enabled)
{
    if (component.enabled_ == enabled)
        return;
    component.enabled_ = enabled;
    // On an inactive object only the flag is stored; Awaken acts on it when the object becomes
    // active.
    if (component.destroyed_ || !component.gameObject_->activeInHierarchy_)
        return;
    if (enabled && !component.enableCalled_) {
        // Reached when a hook inside Awaken enables a component whose turn has not come: its
        // object is already marked active, so it wakes here, and Awaken later finds both flags set
        // and moves on.
        if (!component.awoken_) {
            component.awoken_ = true;
            CallAwake(component);
        }
        if (component.enabled_ && !component.enableCalled_)
            Enable(component);
    } else if (!enabled && component.enableCalled_) {
        Disable(component);
    }
}

void Lifecycle::ComponentAttached(Component& component)
{
    // Cached even for a detached object, since Awaken and the dispatch list sort by it later. It
    // must not change while the behaviour is listed, or the binary search in UnlistFromDispatch
    // would miss the entry.
    if (auto* behaviour = dynamic_cast<Behaviour*>(&component))
        behaviour->executionOrder_ = ExecutionOrder::Of(typeid(component));
    GameObject& object = *component.gameObject_;
    if (!object.activeInHierarchy_)
        return;
    component.awoken_ = true;
    CallAwake(component);
    if (component.enabled_ && !component.enableCalled_ && !component.destroyed_ && object.activeInHierarchy_)
        Enable(component);
}

// ---- dispatch --------------------------------------------------------------------------------

void Lifecycle::ListForDispatch(Behaviour& behaviour)
{
    // A behaviour that is pending or listed already is not added again, which covers an OnEnable
    // that turns its component off and on.
    if (behaviour.dispatchState_ != DispatchState::None)
        return;
    behaviour.dispatchState_ = DispatchState::Pending;
    State().pending.emplace_back(&behaviour);
}

void Lifecycle::UnlistFromDispatch(Behaviour& behaviour)
{
    Runtime& state = State();
    const DispatchState current = behaviour.dispatchState_;
    if (current == DispatchState::Listed) {
        // Blanked entries keep their keys, so the list is still sorted and can be searched. The
        // entry is cleared in place because a walk may be standing on it. A pending behaviour
        // needs only the state change below, as the start phase drops refs that are no longer
        // Pending.
        const DispatchEntry key{behaviour.executionOrder_, behaviour.creationSerial(), nullptr};
        auto it = std::lower_bound(state.dispatch.begin(), state.dispatch.end(), key, Before);
        if (it != state.dispatch.end() && it->behaviour == &behaviour) {
            it->behaviour = nullptr;
            ++state.nulls;
        }
    }
    behaviour.dispatchState_ = DispatchState::None;
}

void Lifecycle::RunStartPhase()
{
    Runtime& state = State();
    // Start may enable further behaviours; they start in this same phase.
    while (!state.pending.empty()) {
        Borrowed kept(state.kept.startBatch);
        std::vector<Ref<Behaviour>>& batch = *kept;
        // Leaves pending empty, so behaviours enabled by a Start below collect there for the next
        // round of the loop.
        batch.swap(state.pending);
        std::erase_if(batch, [](const Ref<Behaviour>& b) { return !b || b->dispatchState_ != DispatchState::Pending; });
        // Serials are unique, so no two entries tie and a plain sort (which needs no buffer) is stable.
        std::sort(batch.begin(), batch.end(), [](const Ref<Behaviour>& a, const Ref<Behaviour>& b) {
            return Before({a->executionOrder_, a->creationSerial(), nullptr}, {b->executionOrder_, b->creationSerial(), nullptr});
        });
        // Every Start of the batch runs before any of the batch is listed. A behaviour disabled
        // and enabled again before this phase appears twice; started_ stops the second Start here,
        // and the Listed state stops the second entry below.
        for (const Ref<Behaviour>& ref : batch) {
            Behaviour* behaviour = ref.Get();
            if (behaviour == nullptr || behaviour->started_ || !behaviour->isActiveAndEnabled())
                continue;
            behaviour->started_ = true;
            Guarded("Start", *behaviour, [&] { behaviour->Start(); });
        }
        // A behaviour that was disabled and enabled again returns with the same order and serial.
        // Its blank must be gone before the new entry is merged, or UnlistFromDispatch would find
        // the blank first and leave the live pointer listed. The size is read afterwards because
        // compaction shortens the list.
        CompactDispatch();
        const std::size_t before = state.dispatch.size();
        for (const Ref<Behaviour>& ref : batch) {
            Behaviour* behaviour = ref.Get();
            if (behaviour == nullptr || behaviour->dispatchState_ != DispatchState::Pending || !behaviour->isActiveAndEnabled())
                continue;
            behaviour->dispatchState_ = DispatchState::Listed;
            state.dispatch.push_back({behaviour->executionOrder_, behaviour->creationSerial(), behaviour});
        }
        MergeNewlyListed(before);
    }
}

// A behaviour enabled during this or another update phase waits in pending and gets its first
// update callback after the next start phase.
void Lifecycle::RunFixedUpdate()
{
    Walk([](Behaviour& b) { Guarded("FixedUpdate", b, [&] { b.FixedUpdate(); }); });
}

void Lifecycle::RunUpdate()
{
    Walk([](Behaviour& b) { Guarded("Update", b, [&] { b.Update(); }); });
}

void Lifecycle::RunLateUpdate()
{
    Walk([](Behaviour& b) { Guarded("LateUpdate", b, [&] { b.LateUpdate(); }); });
}

void Lifecycle::SendApplicationQuit()
{
    Walk([](Behaviour& b) { Guarded("OnApplicationQuit", b, [&] { b.OnApplicationQuit(); }); });
}

std::size_t Lifecycle::DispatchCount()
{
    const Runtime& state = State();
    return state.dispatch.size() - state.nulls;
}

namespace {
template <typename Send>
void SendToBehaviours(GameObject& object, const char* hookName, Send send)
{
    // A handler may send further messages, which stack their receivers above these: walk by index.
    std::vector<Ref<Behaviour>>& receivers = State().receivers;
    // Sends share one stack. If this one fills slots 0 to 2, a nested send starts at 3 and cuts
    // the list back to 3 when done, leaving these receivers in place. Refs let a handler destroy a
    // later receiver, which is then skipped.
    const std::size_t first = receivers.size();
    for (const auto& component : object.components())
        if (auto* behaviour = dynamic_cast<Behaviour*>(component.get()))
            receivers.emplace_back(behaviour);
    const std::size_t end = receivers.size();
    for (std::size_t i = first; i < end; ++i)
        if (Behaviour* behaviour = receivers[i].Get(); behaviour != nullptr && behaviour->isActiveAndEnabled())
            Guarded(hookName, *behaviour, [&] { send(*behaviour); });
    receivers.resize(first);
}
} // namespace

void Lifecycle::SendTriggerEnter(GameObject& object, Collider& other)
{
    SendToBehaviours(object, "OnTriggerEnter", [&](Behaviour& b) { b.OnTriggerEnter(other); });
}

void Lifecycle::SendTriggerExit(GameObject& object, Collider& other)
{
    SendToBehaviours(object, "OnTriggerExit", [&](Behaviour& b) { b.OnTriggerExit(other); });
}

void Lifecycle::SendCollisionEnter(GameObject& object, const Collision& collision)
{
    SendToBehaviours(object, "OnCollisionEnter", [&](Behaviour& b) { b.OnCollisionEnter(collision); });
}

void Lifecycle::SendAnimatorIK(GameObject& object, int layerIndex)
{
    SendToBehaviours(object, "OnAnimatorIK", [&](Behaviour& b) { b.OnAnimatorIK(layerIndex); });
}

// ---- destruction -----------------------------------------------------------------------------

void Lifecycle::Destroy(GameObject& object)
{
    // Only the first request is queued. The object stays active and keeps its callbacks until the
    // queue is flushed.
    if (object.pendingDestroy_)
        return;
    object.pendingDestroy_ = true;
    State().destroyObjects.emplace_back(&object);
}

void Lifecycle::Destroy(Component& component)
{
    if (dynamic_cast<Transform*>(&component) != nullptr) {
        Log::Error("Cannot destroy the Transform of '{}'; destroy the game object instead", component.name());
        return;
    }
    if (component.pendingDestroy_)
        return;
    component.pendingDestroy_ = true;
    State().destroyComponents.emplace_back(&component);
}

void Lifecycle::DestroyNow(GameObject& object)
{
    GameObject* root = &object;
    DestroyRoots({&root, 1});
}

void Lifecycle::DestroyNow(const std::vector<GameObject*>& roots) { DestroyRoots(roots); }

void Lifecycle::DestroyRoots(std::span<GameObject* const> roots)
{
    Runtime::Kept& kept = State().kept;
    Borrowed keptGoing(kept.going);
    Borrowed keptSubtree(kept.goingSubtree);
    Borrowed keptStack(kept.goingStack);
    std::vector<Ref<GameObject>>& going = *keptGoing;
    std::vector<GameObject*>& subtree = *keptSubtree;
    std::vector<GameObject*>& stack = *keptStack;
    // Mark first so that hooks running below see every subtree as going; then disable them all,
    // then destroy them all, so disable hooks still find the objects they talk to.
    for (GameObject* root : roots) {
        // Skips a root already covered, such as a child listed after its parent, and a re-entrant
        // call from one of the hooks below.
        if (root->destroying_)
            continue;
        going.emplace_back(root);
        stack.assign(1, root);
        while (!stack.empty()) {
            // The last child pushed is taken first: a root with children A and B, where A has a
            // child A1, is recorded as root, B, A, A1. OnDestroy follows that order.
            GameObject* each = stack.back();
            stack.pop_back();
            each->destroying_ = true;
            each->pendingDestroy_ = true;
            subtree.push_back(each);
            for (auto& child : each->children_)
                stack.push_back(child.get());
        }
    }

    for (const Ref<GameObject>& ref : going) {
        GameObject* root = ref.Get();
        if (root == nullptr || !root->activeInHierarchy_)
            continue;
        // RefreshActive deactivates only when activeSelf_ or the parent says so, hence the
        // temporary false; the old value is put back so that OnDestroy still reads it.
        const bool wasActiveSelf = root->activeSelf_;
        root->activeSelf_ = false;
        RefreshActive(*root);
        root->activeSelf_ = wasActiveSelf;
    }
    // Covers roots that were already inactive, which the loop above passes over.
    for (GameObject* each : subtree)
        for (auto& component : each->components_)
            if (auto* behaviour = dynamic_cast<Behaviour*>(component.get()))
                SequenceScheduler::Instance().StopAll(*behaviour);
    for (GameObject* each : subtree)
        for (std::size_t i = 0; i < each->components_.size(); ++i) {
            Component& component = *each->components_[i];
            // OnDestroy goes only to components that had Awake. The flag is set first, so
            // GetComponent no longer returns the component and destroying it again from its own
            // hook does nothing.
            if (component.awoken_ && !component.destroyed_) {
                component.destroyed_ = true;
                CallOnDestroy(component);
            }
            component.destroyed_ = true;
        }

    for (const Ref<GameObject>& ref : going)
        if (GameObject* root = ref.Get()) {
            // The object leaves its owner's list before its destructor runs, so nothing reached
            // from there finds a half-destroyed entry in that list. A root already freed along
            // with another reads as null and is skipped.
            std::unique_ptr<GameObject> owned = root->DetachFromOwner();
            owned.reset();
        }
}

void Lifecycle::DestroyNow(Component& component)
{
    if (component.destroyed_)
        return;
    GameObject& object = *component.gameObject_;
    // Runs while destroyed_ is still false, so OnDisable can still find this component through
    // GetComponent.
    if (component.enableCalled_)
        Disable(component);
    if (auto* behaviour = dynamic_cast<Behaviour*>(&component))
        SequenceScheduler::Instance().StopAll(*behaviour);
    const bool awoken = component.awoken_;
    component.destroyed_ = true;
    if (awoken)
        CallOnDestroy(component);
    auto& components = object.components_;
    // Looked up only after the hooks, which may have added or removed components and so
    // invalidated an earlier iterator.
    const auto it = std::find_if(components.begin(), components.end(), [&](const auto& c) { return c.get() == &component; });
    if (it != components.end()) {
        // Moved out and erased first, so the destructor runs with the vector already consistent.
        // The component reference is dangling after the reset.
        std::unique_ptr<Component> owned = std::move(*it);
        components.erase(it);
        owned.reset();
    }
}

void Lifecycle::FlushDestroyQueue()
{
    Runtime& state = State();
    // Destroying may queue more (OnDestroy destroying another object); go until quiet.
    while (!state.destroyComponents.empty() || !state.destroyObjects.empty()) {
        // Each queue trades places with a kept list, so neither loses its capacity.
        {
            // The inner scope hands this list back before the objects are processed. Targets freed
            // since they were queued read as null, for instance a child whose parent went first.
            Borrowed components(state.kept.flushComponents);
            components->swap(state.destroyComponents);
            for (const Ref<Component>& ref : *components)
                if (Component* component = ref.Get())
                    DestroyNow(*component);
        }
        Borrowed objects(state.kept.flushObjects);
        objects->swap(state.destroyObjects);
        for (const Ref<GameObject>& ref : *objects)
            if (GameObject* object = ref.Get())
                DestroyNow(*object);
    }
    CompactDispatch();
}

// Drops listed and queued work without calling any hook. The blank count goes to zero together
// with the entries it counts.
void Lifecycle::Reset()
{
    Runtime& state = State();
    state.dispatch.clear();
    state.pending.clear();
    state.destroyObjects.clear();
    state.destroyComponents.clear();
    state.nulls = 0;
}

} // namespace engine
