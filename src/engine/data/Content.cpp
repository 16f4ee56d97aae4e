#include "engine/data/Content.h"

#include <algorithm>
#include <fstream>
#include <map>
#include <sstream>

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "engine/data/Assets.h"
#include "engine/data/LoadContext.h"
#include "engine/data/TypeRegistry.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Objects.h"

namespace engine {

namespace {

constexpr std::uintmax_t kMaxContentFileBytes = 32u * 1024u * 1024u;

struct ContentState {
    std::filesystem::path root = "content";
    std::map<std::string, std::unique_ptr<GameObject>, std::less<>> prefabs;
    std::map<std::string, std::unique_ptr<Object>, std::less<>> assets;
    std::vector<std::string> loading; // files being read, to catch a prefab that contains itself
    std::map<std::string, Content::Validator, std::less<>> validators;
};

ContentState& State()
{
    static ContentState state;
    return state;
}

int LayerFromJson(const nlohmann::json& value, LoadContext& context)
{
    if (value.is_number_integer()) {
        const int layer = value.get<int>();
        if (layer < 0 || layer > 31)
            context.Fail("layer must be 0..31");
        return layer;
    }
    if (value.is_string()) {
        static const std::map<std::string, int, std::less<>> names = {
            {"Default", Layers::Default}, {"TransparentFX", 1}, {"IgnoreRaycast", Layers::IgnoreRaycast},
            {"Water", 4}, {"UI", Layers::UI}, {"Ground", Layers::Ground}};
        const auto it = names.find(value.get<std::string>());
        if (it == names.end())
            context.Fail(fmt::format("unknown layer name '{}'", value.get<std::string>()));
        return it->second;
    }
    context.Fail("expected a layer number or name");
}

template <typename T>
T Read(const nlohmann::json& object, std::string_view key, LoadContext& context)
{
    T value{};
    const auto scope = context.Enter(key);
    FieldTraits<T>::Load(value, object.at(std::string(key)), context);
    return value;
}

void ApplyObjectKeys(GameObject& object, const nlohmann::json& json, LoadContext& context)
{
    if (json.contains("name"))
        object.SetName(Read<std::string>(json, "name", context));
    if (json.contains("tag"))
        object.SetTag(Read<std::string>(json, "tag", context));
    if (json.contains("layer")) {
        const auto scope = context.Enter("layer");
        object.SetLayer(LayerFromJson(json["layer"], context));
    }
    if (json.contains("active"))
        object.SetActive(Read<bool>(json, "active", context));
    Transform& transform = object.transform();
    if (json.contains("position"))
        transform.SetLocalPosition(Read<glm::vec3>(json, "position", context));
    if (json.contains("rotation"))
        transform.SetLocalRotation(Read<glm::quat>(json, "rotation", context));
    if (json.contains("scale"))
        transform.SetLocalScale(Read<glm::vec3>(json, "scale", context));
}

void AddComponents(GameObject& object, const nlohmann::json& list, LoadContext& context)
{
    if (!list.is_array())
        context.Fail("expected an array of components");
    for (std::size_t i = 0; i < list.size(); ++i) {
        const auto scope = context.Enter(i);
        const nlohmann::json& json = list[i];
        if (!json.is_object() || !json.contains("type") || !json["type"].is_string())
            context.Fail("a component needs a \"type\"");
        const std::string typeName = json["type"].get<std::string>();
        const TypeInfo* type = TypeRegistry::Find(typeName);
        if (type == nullptr || type->kind != TypeKind::Component || !type->create)
            context.Fail(fmt::format("unknown component type '{}'", typeName));
        std::unique_ptr<Object> created = type->create();
        auto* component = dynamic_cast<Component*>(created.get());
        if (component == nullptr)
            context.Fail(fmt::format("'{}' is not a component", typeName));
        created.release();
        object.AttachComponent(std::unique_ptr<Component>(component));
        if (json.contains("enabled"))
            component->SetEnabled(Read<bool>(json, "enabled", context));
        if (json.contains("id"))
            context.RegisterId(Read<std::string>(json, "id", context), *component);
        context.LoadFields(*component, typeid(*component), json, {"type", "id", "enabled"});
    }
}

Component* FindComponentByTypeName(GameObject& object, const std::string& typeName)
{
    for (const auto& owned : object.components()) {
        Component& component = *owned;
        for (const TypeInfo* type = TypeRegistry::Find(typeid(component)); type != nullptr;) {
            if (type->name == typeName)
                return &component;
            type = type->bases.empty() ? nullptr : TypeRegistry::Find(type->bases.front());
        }
    }
    return nullptr;
}

// A part of the prefab that this instance does without: the instance can then carry another
// part in its place. The instance is still detached, so the part goes without any hook.
void RemoveComponent(GameObject& target, const nlohmann::json& json, LoadContext& context)
{
    if (!json.contains("type") || json.contains("fields"))
        context.Fail("a removal names the component \"type\" and nothing else to change in it");
    const std::string typeName = Read<std::string>(json, "type", context);
    Component* component = FindComponentByTypeName(target, typeName);
    if (component == nullptr)
        context.Fail(fmt::format("'{}' has no {} to remove", target.name(), typeName));
    DestroyImmediate(component);
}

void ApplyOverrides(GameObject& root, const nlohmann::json& list, LoadContext& context)
{
    if (!list.is_array())
        context.Fail("expected an array of overrides");
    for (std::size_t i = 0; i < list.size(); ++i) {
        const auto scope = context.Enter(i);
        const nlohmann::json& json = list[i];
        context.AllowOnlyKeys(json, {"path", "type", "active", "fields", "name", "remove", "components"}, "override key");
        GameObject* target = &root;
        if (json.contains("path")) {
            const std::string path = Read<std::string>(json, "path", context);
            if (!path.empty()) {
                Transform* found = root.transform().Find(path);
                if (found == nullptr)
                    context.Fail(fmt::format("the prefab has no object at '{}'", path));
                target = &found->gameObject();
            }
        }
        if (json.contains("name"))
            target->SetName(Read<std::string>(json, "name", context));
        if (json.contains("active"))
            target->SetActive(Read<bool>(json, "active", context));
        if (json.contains("components")) {
            const auto componentsScope = context.Enter("components");
            AddComponents(*target, json["components"], context);
        }
        if (json.contains("remove") && Read<bool>(json, "remove", context)) {
            RemoveComponent(*target, json, context);
            continue;
        }
        if (json.contains("fields")) {
            if (!json.contains("type"))
                context.Fail("field overrides need the component \"type\"");
            const std::string typeName = Read<std::string>(json, "type", context);
            Component* component = FindComponentByTypeName(*target, typeName);
            if (component == nullptr)
                context.Fail(fmt::format("'{}' has no {}", target->name(), typeName));
            const auto fieldsScope = context.Enter("fields");
            if (!json["fields"].is_object())
                context.Fail("expected an object of fields");
            context.LoadFields(*component, typeid(*component), json["fields"], {});
        }
    }
}

std::unique_ptr<GameObject> BuildObject(const nlohmann::json& json, LoadContext& context)
{
    context.AllowOnlyKeys(json, {"name", "id", "tag", "layer", "active", "position", "rotation", "scale", "components", "children", "prefab", "overrides"},
                          "object key");

    std::unique_ptr<GameObject> object;
    if (json.contains("prefab")) {
        const std::string path = Read<std::string>(json, "prefab", context);
        const auto scope = context.Enter("prefab");
        const GameObject* prefab = Content::PrefabWhileLoading(path, context);
        object = CloneDetached(*prefab);
    } else {
        object = GameObject::CreateDetached("GameObject");
        if (json.contains("overrides")) {
            const auto scope = context.Enter("overrides");
            context.Fail("overrides apply only to prefab instances");
        }
    }
    ApplyObjectKeys(*object, json, context);
    if (json.contains("id"))
        context.RegisterId(Read<std::string>(json, "id", context), *object);
    if (json.contains("overrides")) {
        const auto scope = context.Enter("overrides");
        ApplyOverrides(*object, json["overrides"], context);
    }
    if (json.contains("components")) {
        const auto scope = context.Enter("components");
        AddComponents(*object, json["components"], context);
    }
    if (json.contains("children")) {
        const auto scope = context.Enter("children");
        const nlohmann::json& children = json["children"];
        if (!children.is_array())
            context.Fail("expected an array of children");
        for (std::size_t i = 0; i < children.size(); ++i) {
            const auto childScope = context.Enter(i);
            object->AddDetachedChild(BuildObject(children[i], context));
        }
    }
    return object;
}

class LoadingGuard {
public:
    LoadingGuard(const std::string& file, LoadContext& context)
    {
        auto& loading = State().loading;
        if (std::find(loading.begin(), loading.end(), file) != loading.end())
            context.Fail(fmt::format("'{}' includes itself", file));
        loading.push_back(file);
    }
    ~LoadingGuard() { State().loading.pop_back(); }
    LoadingGuard(const LoadingGuard&) = delete;
};

std::unique_ptr<GameObject> ReadPrefab(const std::string& path)
{
    LoadContext context(path);
    const nlohmann::json document = Content::ReadJson(path);
    if (!document.is_object() || !document.contains("object"))
        context.Fail("a prefab file holds {\"object\": ...}");
    context.AllowOnlyKeys(document, {"object"}, "prefab key");
    const auto scope = context.Enter("object");
    std::unique_ptr<GameObject> root = BuildObject(document["object"], context);
    context.ResolveReferences();
    return root;
}

std::unique_ptr<Object> ReadAsset(const std::string& path)
{
    LoadContext context(path);
    const nlohmann::json document = Content::ReadJson(path);
    if (!document.is_object() || !document.contains("asset") || !document["asset"].is_string())
        context.Fail("a data asset file holds {\"asset\": \"TypeName\", ...}");
    const std::string typeName = document["asset"].get<std::string>();
    const TypeInfo* type = TypeRegistry::Find(typeName);
    if (type == nullptr || type->kind != TypeKind::Asset || !type->create) {
        const auto scope = context.Enter("asset");
        context.Fail(fmt::format("unknown data asset type '{}'", typeName));
    }
    std::unique_ptr<Object> asset = type->create();
    Object& created = *asset;
    context.LoadFields(created, typeid(created), document, {"asset"});
    context.ResolveReferences();
    return asset;
}

} // namespace

namespace detail {
const GameObject* LoadPrefabForField(const std::string& path, LoadContext& context) { return Content::PrefabWhileLoading(path, context); }
Object* LoadAssetForField(const std::string& path, LoadContext& context) { return Content::AssetWhileLoading(path, context); }
} // namespace detail

void Content::SetRoot(std::filesystem::path root) { State().root = std::move(root); }

const std::filesystem::path& Content::Root() { return State().root; }

std::optional<std::filesystem::path> Content::Resolve(std::string_view relativePath)
{
    const std::filesystem::path relative(relativePath);
    if (relativePath.empty() || relative.is_absolute() || relative.has_root_name() || relative.has_root_directory())
        return std::nullopt;
    const std::filesystem::path normal = relative.lexically_normal();
    for (const auto& part : normal)
        if (part == "..")
            return std::nullopt;
    return Root() / normal;
}

nlohmann::json Content::ReadJson(std::string_view relativePath)
{
    const std::string label(relativePath);
    const auto file = Resolve(relativePath);
    if (!file)
        throw LoadError(fmt::format("{}: the path must stay inside content/", label));
    std::error_code error;
    const auto size = std::filesystem::file_size(*file, error);
    if (error)
        throw LoadError(fmt::format("{}: file not found", label));
    if (size > kMaxContentFileBytes)
        throw LoadError(fmt::format("{}: file is {} bytes, over the limit of {}", label, size, kMaxContentFileBytes));
    std::ifstream in(*file, std::ios::binary);
    if (!in)
        throw LoadError(fmt::format("{}: file cannot be read", label));
    try {
        return nlohmann::json::parse(in);
    } catch (const nlohmann::json::parse_error& e) {
        throw LoadError(fmt::format("{}: not valid JSON: {}", label, e.what()));
    }
}

bool Content::LoadBuildList()
{
    try {
        const nlohmann::json document = ReadJson("build.json");
        LoadContext context("build.json");
        if (!document.is_object() || !document.contains("scenes"))
            context.Fail("the build list holds {\"scenes\": [...]}");
        const auto scope = context.Enter("scenes");
        std::vector<std::string> scenes;
        FieldTraits<std::vector<std::string>>::Load(scenes, document["scenes"], context);
        SceneManager::SetBuildList(std::move(scenes));
        return true;
    } catch (const LoadError& e) {
        Log::Error("Build list not loaded: {}", e.what());
        return false;
    }
}

SceneRoots Content::BuildScene(const nlohmann::json& document, const std::string& fileLabel)
{
    LoadContext context(fileLabel);
    if (!document.is_object() || !document.contains("objects"))
        context.Fail("a scene file holds {\"objects\": [...]}");
    context.AllowOnlyKeys(document, {"objects"}, "scene key");
    const auto scope = context.Enter("objects");
    const nlohmann::json& objects = document["objects"];
    if (!objects.is_array())
        context.Fail("expected an array of objects");
    SceneRoots roots;
    for (std::size_t i = 0; i < objects.size(); ++i) {
        const auto objectScope = context.Enter(i);
        roots.push_back(BuildObject(objects[i], context));
    }
    context.ResolveReferences();
    return roots;
}

std::optional<SceneRoots> Content::LoadScene(const std::string& sceneName)
{
    const std::string path = fmt::format("scenes/{}.json", sceneName);
    try {
        return BuildScene(ReadJson(path), path);
    } catch (const LoadError& e) {
        Log::Error("Scene '{}' not loaded: {}", sceneName, e.what());
        return std::nullopt;
    }
}

const GameObject* Content::PrefabWhileLoading(std::string_view relativePath, LoadContext& context)
{
    ContentState& state = State();
    const std::string path = Resolve(relativePath) ? Resolve(relativePath)->lexically_relative(Root()).generic_string() : std::string(relativePath);
    if (const auto it = state.prefabs.find(path); it != state.prefabs.end())
        return it->second.get();
    const LoadingGuard guard(path, context);
    try {
        std::unique_ptr<GameObject> prefab = ReadPrefab(path);
        const GameObject* loaded = prefab.get();
        state.prefabs.emplace(path, std::move(prefab));
        return loaded;
    } catch (const LoadError& e) {
        context.Fail(fmt::format("prefab '{}' is broken: {}", path, e.what()));
    }
}

Object* Content::AssetWhileLoading(std::string_view relativePath, LoadContext& context)
{
    ContentState& state = State();
    const std::string path = Resolve(relativePath) ? Resolve(relativePath)->lexically_relative(Root()).generic_string() : std::string(relativePath);
    if (const auto it = state.assets.find(path); it != state.assets.end())
        return it->second.get();
    const LoadingGuard guard(path, context);
    try {
        std::unique_ptr<Object> asset = ReadAsset(path);
        if (auto* data = dynamic_cast<DataAsset*>(asset.get()))
            data->path_ = path;
        Object* loaded = asset.get();
        state.assets.emplace(path, std::move(asset));
        return loaded;
    } catch (const LoadError& e) {
        context.Fail(fmt::format("data asset '{}' is broken: {}", path, e.what()));
    }
}

const GameObject* Content::Prefab(std::string_view relativePath)
{
    LoadContext context{std::string(relativePath)};
    try {
        return PrefabWhileLoading(relativePath, context);
    } catch (const LoadError& e) {
        Log::Error("{}", e.what());
        return nullptr;
    }
}

Object* Content::Asset(std::string_view relativePath)
{
    LoadContext context{std::string(relativePath)};
    try {
        return AssetWhileLoading(relativePath, context);
    } catch (const LoadError& e) {
        Log::Error("{}", e.what());
        return nullptr;
    }
}

void Content::RegisterValidator(std::string topLevelKey, Validator validator)
{
    State().validators[std::move(topLevelKey)] = std::move(validator);
}

int Content::ValidateAll(std::ostream& report, bool stopAtFirst)
{
    std::vector<std::string> files;
    std::error_code error;
    for (auto it = std::filesystem::recursive_directory_iterator(Root(), error); !error && it != std::filesystem::recursive_directory_iterator(); it.increment(error))
        if (it->is_regular_file() && it->path().extension() == ".json")
            files.push_back(it->path().lexically_relative(Root()).generic_string());
    if (error) {
        report << Root().string() << ": cannot be read: " << error.message() << "\n";
        return 1;
    }
    std::sort(files.begin(), files.end());

    int broken = 0;
    for (const std::string& file : files) {
        try {
            const nlohmann::json document = ReadJson(file);
            LoadContext context(file);
            if (file == "build.json") {
                if (!LoadBuildList())
                    context.Fail("broken build list");
                for (const std::string& scene : SceneManager::BuildList())
                    if (!Resolve(fmt::format("scenes/{}.json", scene)) || !std::filesystem::exists(*Resolve(fmt::format("scenes/{}.json", scene))))
                        context.Fail(fmt::format("scene '{}' has no file scenes/{}.json", scene, scene));
            } else if (document.is_object() && document.contains("objects")) {
                SceneRoots roots = BuildScene(document, file);
            } else if (document.is_object() && document.contains("object")) {
                if (PrefabWhileLoading(file, context) == nullptr)
                    context.Fail("prefab not loaded");
            } else if (document.is_object() && document.contains("asset")) {
                AssetWhileLoading(file, context);
            } else {
                const auto& validators = State().validators;
                for (const auto& [key, validate] : validators)
                    if (document.is_object() && document.contains(key))
                        validate(document, context);
            }
            report << "ok      " << file << "\n";
        } catch (const LoadError& e) {
            report << "BROKEN  " << e.what() << "\n";
            ++broken;
            if (stopAtFirst)
                return broken;
        }
    }
    return broken;
}

void Content::ClearCache()
{
    ContentState& state = State();
    state.prefabs.clear();
    state.assets.clear();
}

} // namespace engine
