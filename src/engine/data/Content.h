#pragma once

#include <cstddef>
#include <filesystem>
#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "engine/scene/SceneManager.h"

namespace engine {

class GameObject;
class Object;
class LoadContext;

// The game's data under content/: scenes, prefabs, data assets and the build list, read through
// the type registry. Paths in files are relative to content/ and may not leave it. Prefabs and
// assets are read once and kept for the run.
//
// Files:
//   build.json            {"scenes": ["0Preload", ...]}
//   scenes/NAME.json      {"objects": [object, ...]}
//   prefabs (prefabs/...) {"object": object}
//   data assets           {"asset": "TypeName", field: value, ...}
//   other kinds           {"<registered key>": ...}, e.g. "controller"; *.md files are notes
// An object is {"name", "id", "tag", "layer", "active", "position", "rotation", "scale",
// "components": [{"type": "Name", "id", "enabled", field: value, ...}], "children": [...]},
// or a prefab instance {"prefab": "path", the same keys, "overrides": [{"path": "Child/Path",
// "type": "Name", "active": bool, "fields": {...}, "components": [...]}]}. An override's
// "components" are added to the object at its path; {"type": "Name", "remove": true} takes that
// component out of the instance, so that another can take its place.
class Content {
public:
    // Building one scene or prefab file makes at most this many engine objects (objects and their
    // components, the copies of the prefabs it names counted) and nests objects at most this
    // deep, those copies included; a file past either fails as it expands, before the objects
    // are made. The biggest shipped scene makes about 3,600, ten deep.
    static constexpr std::size_t kMaxObjectsPerLoad = 100'000;
    static constexpr int kMaxObjectDepth = 128;

    static void SetRoot(std::filesystem::path root);
    [[nodiscard]] static const std::filesystem::path& Root();

    // The file for a path inside content/, or nothing when it is absolute or leaves content/.
    [[nodiscard]] static std::optional<std::filesystem::path> Resolve(std::string_view relativePath);
    // Reads a JSON file under content/; throws LoadError naming the file on any fault.
    [[nodiscard]] static nlohmann::json ReadJson(std::string_view relativePath);

    static bool LoadBuildList();
    // Builds a scene from scenes/NAME.json; logs and returns nothing when the file is broken.
    [[nodiscard]] static std::optional<SceneRoots> LoadScene(const std::string& sceneName);
    // Builds scene objects from a JSON text (tests and tools); throws LoadError.
    [[nodiscard]] static SceneRoots BuildScene(const nlohmann::json& document, const std::string& fileLabel);
    // The template tree of a prefab, or nullptr (logged) when it cannot be read.
    [[nodiscard]] static const GameObject* Prefab(std::string_view relativePath);
    [[nodiscard]] static Object* Asset(std::string_view relativePath);
    template <typename T>
    [[nodiscard]] static T* Asset(std::string_view relativePath) { return dynamic_cast<T*>(Asset(relativePath)); }

    // Checks every file under content/ as what its place and top-level key make it (build.json,
    // scenes/, prefabs, data assets, the registered kinds; *.md files are notes), reading it as
    // the game would. A file of no known kind is broken too. Reports each file and returns the
    // count of broken ones.
    static int ValidateAll(std::ostream& report, bool stopAtFirst);
    // Other kinds of content file, told apart by a top-level key (e.g. "controller"), register
    // a check that throws LoadError through the context.
    using Validator = std::function<void(const nlohmann::json& document, LoadContext& context)>;
    static void RegisterValidator(std::string topLevelKey, Validator validator);
    // A kind that a part of the game left out of this build reads: its files are reported as
    // skipped, with the reason, rather than broken.
    static void RegisterUncheckedKind(std::string topLevelKey, std::string why);
    static void ClearCache();

    // Internal: used by prefab and asset fields while a file is being read.
    static const GameObject* PrefabWhileLoading(std::string_view relativePath, LoadContext& context);
    static Object* AssetWhileLoading(std::string_view relativePath, LoadContext& context);
};

} // namespace engine
