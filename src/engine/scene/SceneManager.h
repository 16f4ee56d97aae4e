#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/sequence/Sequence.h"

namespace engine {

using SceneRoots = std::vector<std::unique_ptr<GameObject>>;
// Builds the root objects of a scene by name, without running any hook, or returns nothing
// (after logging why) when the scene cannot be built.
using SceneSource = std::function<std::optional<SceneRoots>(const std::string& name)>;

struct SceneInfo {
    std::string name;
    int buildIndex = -1;
};

// A scene loading in the background. Once loaded it waits for allowSceneActivation, then
// replaces the running scene at the end of a frame like any other load.
class SceneLoadOperation final : public AsyncOperation {
public:
    bool allowSceneActivation = true;

    [[nodiscard]] bool isDone() const override { return done_; }
    [[nodiscard]] float progress() const override { return done_ ? 1.0f : (loaded_ ? 0.9f : 0.0f); }
    [[nodiscard]] bool failed() const { return failed_; }
    [[nodiscard]] const std::string& sceneName() const { return name_; }

private:
    friend class SceneManager;
    std::string name_;
    std::uint64_t request_ = 0;
    bool loaded_ = false;
    bool done_ = false;
    bool failed_ = false;
    SceneRoots roots_;
};

// Scenes by name or by build index. A load replaces the running scene at the end of the frame
// in which it was asked for (the last request of the frame wins): every object of the old scene
// is disabled and destroyed before any object of the new one is created, and the new scene is
// the active scene during its objects' creation hooks. Objects marked to survive loads live in
// a scene of their own.
class SceneManager {
public:
    static void SetBuildList(std::vector<std::string> sceneNames);
    [[nodiscard]] static const std::vector<std::string>& BuildList();
    [[nodiscard]] static int BuildIndexOf(const std::string& sceneName);
    static void SetSceneSource(SceneSource source);

    static void LoadScene(const std::string& sceneName);
    static void LoadScene(int buildIndex);
    [[nodiscard]] static std::shared_ptr<SceneLoadOperation> LoadSceneAsync(const std::string& sceneName);
    // Replaces the running scene now (boot and tests); false when the scene could not be built.
    static bool LoadSceneNow(const std::string& sceneName);

    [[nodiscard]] static Scene& GetActiveScene();
    [[nodiscard]] static Scene& PersistentScene();
    // Marks the object's whole root to survive every later load.
    static void DontDestroyOnLoad(GameObject& object);

    // After the new scene's objects are created and enabled, before any of them starts.
    [[nodiscard]] static Event<const Scene&>& sceneLoaded();
    // During a replacement, once the old scene is gone.
    [[nodiscard]] static Event<const SceneInfo&>& sceneUnloaded();

    // Frame loop
    static void ProcessLoads();
    static bool HasPendingLoad();
    // Destroys every scene, the surviving one included (shutdown and tests).
    static void UnloadAll();

private:
    static void Replace(const std::string& sceneName, SceneRoots roots);
};

} // namespace engine
