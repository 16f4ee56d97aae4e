/*
 * Keeps one active scene and one for objects that survive loads, and swaps the active one on
 * request. LoadScene and LoadSceneAsync merely record a numbered request in shared state;
 * ProcessLoads builds the background ones, picks the newest that is ready and passes its roots to
 * Replace. Replace empties the old scene, installs the new one and wakes its objects, raising an
 * event after each half. A scene source must be set before a scene can be built.
 */
#include "engine/scene/SceneManager.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Lifecycle.h"

namespace engine {

namespace {

constexpr const char* kPersistentSceneName = "DontDestroyOnLoad";

struct PendingLoad {
    std::string name;
    std::uint64_t request = 0;
};

// Both scenes exist from the start, so the getters can dereference them before the first load.
// Index -1 is also what BuildIndexOf gives for a name outside the build list.
struct SceneState {
    std::vector<std::string> buildList;
    SceneSource source;
    std::unique_ptr<Scene> active = std::make_unique<Scene>("Untitled", -1);
    std::unique_ptr<Scene> persistent = std::make_unique<Scene>(kPersistentSceneName, -1);
    std::optional<PendingLoad> pending;
    std::vector<std::shared_ptr<SceneLoadOperation>> asyncLoads;
    std::uint64_t nextRequest = 1;
    Event<const Scene&> loaded;
    Event<const SceneInfo&> unloaded;
};

// The state is built on first use, so static initialisers elsewhere can already call the manager.
SceneState& State()
{
    static SceneState state;
    return state;
}

std::optional<SceneRoots> Build(const std::string& sceneName)
{
    SceneState& state = State();
    if (!state.source) {
        Log::Error("Scene '{}' cannot be loaded: no scene source is set", sceneName);
        return std::nullopt;
    }
    return state.source(sceneName);
}

// Each round destroys a copied list of roots, because the scene's own list changes meanwhile. The
// cap of eight rounds ends the loop even if hooks never stop creating objects.
void DestroyRoots(Scene& scene)
{
    // Hooks of the dying objects may create new ones in the same scene; they go too, within reason.
    for (int round = 0; round < 8 && scene.rootCount() > 0; ++round)
        Lifecycle::DestroyNow(scene.GetRootGameObjects());
    if (scene.rootCount() > 0)
        Log::Error("Scene '{}' kept creating objects while being unloaded; {} left behind", scene.name(), scene.rootCount());
}

} // namespace

void SceneManager::SetBuildList(std::vector<std::string> sceneNames) { State().buildList = std::move(sceneNames); }

const std::vector<std::string>& SceneManager::BuildList() { return State().buildList; }

// With the list {"Menu", "Level"}, "Level" gives 1 and an unknown name -1; for a duplicate name
// the first position counts.
int SceneManager::BuildIndexOf(const std::string& sceneName)
{
    const auto& list = State().buildList;
    const auto it = std::find(list.begin(), list.end(), sceneName);
    return it == list.end() ? -1 : static_cast<int>(it - list.begin());
}

void SceneManager::SetSceneSource(SceneSource source) { State().source = std::move(source); }

void SceneManager::LoadScene(const std::string& sceneName)
{
    // Direct and background loads draw from one counter, so ProcessLoads can tell which was asked
    // for last. A second direct request overwrites the first.
    SceneState& state = State();
    state.pending = PendingLoad{sceneName, state.nextRequest++};
}

void SceneManager::LoadScene(int buildIndex)
{
    const auto& list = State().buildList;
    // A bad index leaves an earlier pending request in place. The negative test must precede the
    // cast to an unsigned index below.
    if (buildIndex < 0 || buildIndex >= static_cast<int>(list.size())) {
        Log::Error("Scene with build index {} is not in the build list ({} scenes)", buildIndex, list.size());
        return;
    }
    LoadScene(list[static_cast<std::size_t>(buildIndex)]);
}

std::shared_ptr<SceneLoadOperation> SceneManager::LoadSceneAsync(const std::string& sceneName)
{
    SceneState& state = State();
    auto operation = std::make_shared<SceneLoadOperation>();
    operation->name_ = sceneName;
    operation->request_ = state.nextRequest++;
    // The manager shares ownership, so the load goes on even if the caller drops the returned
    // operation.
    state.asyncLoads.push_back(operation);
    return operation;
}

bool SceneManager::LoadSceneNow(const std::string& sceneName)
{
    // Building comes before replacing, so a failed build leaves the running scene untouched.
    std::optional<SceneRoots> roots = Build(sceneName);
    if (!roots)
        return false;
    Replace(sceneName, std::move(*roots));
    return true;
}

Scene& SceneManager::GetActiveScene() { return *State().active; }

Scene& SceneManager::PersistentScene() { return *State().persistent; }

void SceneManager::DontDestroyOnLoad(GameObject& object)
{
    // Ownership sits with the root, so a child brings its whole tree along. A root that already
    // survives loads, or belongs to no scene, is left as it is.
    GameObject& root = object.transform().root().gameObject();
    Scene* persistent = State().persistent.get();
    if (root.scene() == persistent || root.scene() == nullptr)
        return;
    std::unique_ptr<GameObject> owned = root.DetachFromOwner();
    if (!owned)
        return;
    root.SetSceneRecursive(persistent);
    persistent->roots_.push_back(std::move(owned));
}

Event<const Scene&>& SceneManager::sceneLoaded() { return State().loaded; }

Event<const SceneInfo&>& SceneManager::sceneUnloaded() { return State().unloaded; }

bool SceneManager::HasPendingLoad()
{
    const SceneState& state = State();
    // A background load held back by allowSceneActivation still counts as pending.
    return state.pending.has_value() || !state.asyncLoads.empty();
}

void SceneManager::ProcessLoads()
{
    SceneState& state = State();

    // Background loads finish building the frame after they were asked for.
    for (auto& operation : state.asyncLoads) {
        if (operation->loaded_)
            continue;
        std::optional<SceneRoots> roots = Build(operation->name_);
        if (!roots) {
            // A failed build is also done, so code waiting on isDone resumes and can check
            // failed().
            operation->failed_ = true;
            operation->done_ = true;
            continue;
        }
        operation->roots_ = std::move(*roots);
        operation->loaded_ = true;
    }

    // The newest request wins: a direct load or a loaded background load allowed to activate.
    std::shared_ptr<SceneLoadOperation> activating;
    // If requests 3 and 5 are both ready, 5 is chosen; a direct request 7 would beat it, while a
    // direct 4 would lose and be dropped.
    for (auto& operation : state.asyncLoads)
        if (operation->loaded_ && !operation->done_ && operation->allowSceneActivation
            && (!activating || operation->request_ > activating->request_))
            activating = operation;
    const bool directWins = state.pending && (!activating || state.pending->request > activating->request_);

    if (directWins) {
        // Copied and cleared before loading: hooks run by the load may ask for another scene, and
        // clearing afterwards would lose that request.
        const PendingLoad load = *state.pending;
        state.pending.reset();
        if (activating) {
            activating->failed_ = true;
            activating->done_ = true;
        }
        LoadSceneNow(load.name);
    } else if (activating) {
        state.pending.reset();
        // Set before Replace, so the new scene's creation hooks already see the operation as done.
        activating->done_ = true;
        Replace(activating->name_, std::move(activating->roots_));
    }
    std::erase_if(state.asyncLoads, [](const auto& operation) { return operation->done_; });
}

void SceneManager::Replace(const std::string& sceneName, SceneRoots roots)
{
    SceneState& state = State();
    // Copied now because the event needs the name and index after the old scene's objects are
    // destroyed.
    const SceneInfo old{state.active->name(), state.active->buildIndex()};
    DestroyRoots(*state.active);
    state.unloaded.Raise(old);

    // The new scene becomes active before its objects wake, so their hooks find it through
    // GetActiveScene.
    state.active = std::make_unique<Scene>(sceneName, BuildIndexOf(sceneName));
    Scene& scene = *state.active;
    std::vector<GameObject*> placed;
    // All roots are placed before any of them wakes, so a hook can find objects from the whole
    // scene. The raw pointer is taken before the move empties the unique_ptr.
    for (auto& root : roots) {
        root->SetSceneRecursive(&scene);
        placed.push_back(root.get());
        scene.roots_.push_back(std::move(root));
    }
    Lifecycle::Awaken(placed, true);
    state.loaded.Raise(scene);
}

void SceneManager::UnloadAll()
{
    SceneState& state = State();
    DestroyRoots(*state.active);
    DestroyRoots(*state.persistent);
    state.active = std::make_unique<Scene>("Untitled", -1);
    // Requests are cleared after the objects are destroyed, so loads asked for by dying objects
    // are dropped too. The build list, scene source and event subscribers stay.
    state.pending.reset();
    state.asyncLoads.clear();
}

} // namespace engine
