/*
 * Reads JSON files below the content root into detached object trees and data assets, and caches
 * prefabs and assets by normalized path. A LoadContext tracks the place in the file for messages,
 * an ObjectBuilder makes the objects, and references are resolved last, once the objects they name
 * exist. A value that names another file re-enters the loader, and the shared list of files being
 * read catches cycles. Faults travel as LoadError up to callers such as LoadScene, Prefab and
 * Asset, which log them and return nothing, or ValidateAll, which reports them file by file.
 */
#include "engine/data/Content.h"

#include <algorithm>
#include <map>

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "engine/data/Assets.h"
#include "engine/data/JsonText.h"
#include "engine/data/LoadContext.h"
#include "engine/data/TypeRegistry.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Objects.h"

namespace engine {

namespace {

// A template and what one copy of it costs: its objects and components, and how deep it nests.
struct PrefabEntry {
    std::unique_ptr<GameObject> root;
    std::size_t objects = 0;
    // A lone root has depth 1; 0 stands only until Measure has run.
    int depth = 0;
};

struct ContentState {
    std::filesystem::path root = "content";
    // Map nodes stay where they are when others are inserted, so references and pointers handed
    // out survive the nested loads that add entries.
    std::map<std::string, PrefabEntry, std::less<>> prefabs;
    std::map<std::string, std::unique_ptr<Object>, std::less<>> assets;
    std::vector<std::string> loading; // files being read, to catch a prefab that contains itself
    std::map<std::string, Content::Validator, std::less<>> validators;
    std::map<std::string, std::string, std::less<>> uncheckedKinds; // top-level key → why
};

ContentState& State()
{
    static ContentState state;
    return state;
}

// Engine objects a tree holds (every object and component, the transforms included) and the
// depth of its deepest object, the root being at depth 1.
PrefabEntry Measure(std::unique_ptr<GameObject> root)
{
    PrefabEntry entry;
    // A work list instead of recursion, so a deep tree does not use up the call stack.
    std::vector<std::pair<const GameObject*, int>> pending = {{root.get(), 1}};
    while (!pending.empty()) {
        const auto [object, depth] = pending.back();
        pending.pop_back();
        // An object whose components() holds three entries counts 1 + 3 = 4.
        entry.objects += 1 + object->components().size();
        entry.depth = std::max(entry.depth, depth);
        const Transform& transform = object->transform();
        for (int i = 0; i < transform.childCount(); ++i)
            pending.emplace_back(&transform.GetChild(i)->gameObject(), depth + 1);
    }
    entry.root = std::move(root);
    return entry;
}

// Takes a whole number from 0 to 31 or one of the names below, matched by exact case. A number
// written with a fraction, such as 8.0, is refused, because the JSON library does not count it as
// an integer.
int LayerFromJson(const nlohmann::json& value, LoadContext& context)
{
    if (value.is_number_integer()) {
        int layer = 0;
        FieldTraits<int>::Load(layer, value, context);
        if (layer < 0 || layer > 31)
            context.Fail("layer must be 0..31");
        return layer;
    }
    if (value.is_string()) {
        static const std::map<std::string, int, std::less<>> names = {
            {"Default", Layers::Default}, {"TransparentFX", 1}, {"IgnoreRaycast", Layers::IgnoreRaycast},
            {"Water", 4}, {"UI", Layers::UI}, {"Ground", Layers::Ground}};
        const auto it = names.find(value.get_ref<const std::string&>());
        if (it == names.end())
            context.Fail(fmt::format("unknown layer name '{}'", ShortText(value.get_ref<const std::string&>())));
        return it->second;
    }
    context.Fail("expected a layer number or name");
}

// The key must be present, so callers test contains first. The scope puts the key into the place
// that an error names.
template <typename T>
T Read(const nlohmann::json& object, std::string_view key, LoadContext& context)
{
    T value{};
    const auto scope = context.Enter(key);
    FieldTraits<T>::Load(value, object.at(std::string(key)), context);
    return value;
}

// Keys that are absent change nothing, so a prefab instance keeps its template's values and a new
// object keeps its defaults.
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

// Returns the first component whose registered type, or a type up its chain of first bases, has
// this name. If Derived lists Base as its first base, "Base" finds a Derived component. Bases
// after the first are not searched, and an unregistered type ends the climb.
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
    // Fields beside a removal are refused, since the component they would change is about to go.
    if (!json.contains("type") || json.contains("fields"))
        context.Fail("a removal names the component \"type\" and nothing else to change in it");
    const std::string typeName = Read<std::string>(json, "type", context);
    Component* component = FindComponentByTypeName(target, typeName);
    if (component == nullptr)
        context.Fail(fmt::format("'{}' has no {} to remove", ShortText(target.name()), ShortText(typeName)));
    DestroyImmediate(component);
}

// Declared ahead because the two call each other: building an instance loads its prefab, and
// loading a prefab builds its objects.
const PrefabEntry& LoadPrefab(std::string_view relativePath, LoadContext& context);

// Builds the objects of one file. It counts what it makes, prefab copies included, and refuses
// a file that would make more than a load may, or nest deeper, before it makes them: small
// prefabs that each hold several copies of the one before grow without bound.
class ObjectBuilder {
public:
    explicit ObjectBuilder(LoadContext& context) : context_(context) {}

    // The tree of one object of the file. Children are built from a list of work rather than by
    // recursion, so no depth the file may hold leans on the call stack.
    std::unique_ptr<GameObject> Build(const nlohmann::json& json)
    {
        struct Pending {
            const nlohmann::json* json;
            GameObject* parent;
            int depth;
            std::vector<std::string> place; // below the place of the root
        };
        // The root stands at depth 1, as in Measure, so both counts can be added when a prefab is
        // placed inside another file.
        std::unique_ptr<GameObject> root = BuildAlone(json, 1);
        std::vector<Pending> pending;
        const auto queueChildren = [&](const nlohmann::json& parentJson, GameObject& parent, int depth, const std::vector<std::string>& place) {
            if (!parentJson.contains("children"))
                return;
            const nlohmann::json& children = parentJson["children"];
            if (!children.is_array())
                context_.FailAt("children", "expected an array of children");
            // Last child first on the stack, so that they are built, and attached, in order.
            for (std::size_t i = children.size(); i-- > 0;) {
                std::vector<std::string> childPlace = place;
                // By the time a child is built, the scopes of its parents have closed, so it
                // carries its whole place. The second child of the root's first child has
                // children, 0, children, 1.
                childPlace.insert(childPlace.end(), {"children", std::to_string(i)});
                pending.push_back({&children[i], &parent, depth + 1, std::move(childPlace)});
            }
        };
        queueChildren(json, *root, 1, {});
        while (!pending.empty()) {
            // Moved out rather than referenced: queueChildren pushes to the same vector below and
            // may move its storage.
            const Pending next = std::move(pending.back());
            pending.pop_back();
            const auto scope = context_.Enter(next.place);
            std::unique_ptr<GameObject> child = BuildAlone(*next.json, next.depth);
            // Taken before ownership passes to the parent; the object keeps its address, so its
            // own children can still be attached to it.
            GameObject& built = *child;
            next.parent->AddDetachedChild(std::move(child));
            // These go on top of the remaining siblings, so a whole branch is finished before the
            // next sibling starts.
            queueChildren(*next.json, built, next.depth, next.place);
        }
        return root;
    }

private:
    // One object at `depth` with its components and overrides, not its children.
    std::unique_ptr<GameObject> BuildAlone(const nlohmann::json& json, int depth)
    {
        // Unknown keys are refused, so a misspelt key is reported instead of being ignored.
        context_.AllowOnlyKeys(json, {"name", "id", "tag", "layer", "active", "position", "rotation", "scale", "components", "children", "prefab", "overrides"},
                               "object key");
        std::unique_ptr<GameObject> object;
        if (json.contains("prefab")) {
            const std::string path = Read<std::string>(json, "prefab", context_);
            const auto scope = context_.Enter("prefab");
            const PrefabEntry& prefab = LoadPrefab(path, context_);
            // The prefab's root takes the place of this object, so one level is shared: at depth
            // 3, a prefab 4 levels deep reaches 3 - 1 + 4 = 6.
            CheckDepth(depth - 1 + prefab.depth);
            // Paid before the clone is made, so a file over the limit fails without first
            // allocating the copies.
            Spend(prefab.objects);
            // The cached template stays as it was read; all changes below go to this copy.
            object = CloneDetached(*prefab.root);
        } else {
            if (json.contains("overrides"))
                context_.FailAt("overrides", "overrides apply only to prefab instances");
            CheckDepth(depth);
            Spend(2); // the object and its transform
            object = GameObject::CreateDetached("GameObject");
        }
        // The order decides who wins. The object's own keys come first, so an override of the
        // root's name or active state replaces them. Components come last, so overrides do not
        // find the ones listed beside them.
        ApplyObjectKeys(*object, json, context_);
        // A prefab file is read with a LoadContext of its own, so the ids inside it are registered
        // there and not in this file's context.
        if (json.contains("id"))
            context_.RegisterId(Read<std::string>(json, "id", context_), *object);
        if (json.contains("overrides")) {
            const auto scope = context_.Enter("overrides");
            ApplyOverrides(*object, json["overrides"]);
        }
        if (json.contains("components")) {
            const auto scope = context_.Enter("components");
            AddComponents(*object, json["components"]);
        }
        return object;
    }

    // Expects the depth of the deepest object about to be made; a value equal to the limit still
    // passes.
    void CheckDepth(int deepest) const
    {
        if (deepest > Content::kMaxObjectDepth)
            context_.Fail(fmt::format("objects nest deeper than {} levels here, prefab contents included", Content::kMaxObjectDepth));
    }

    void Spend(std::size_t objects)
    {
        // Subtracting from the limit avoids a sum that could wrap. With made_ at 10 below the
        // limit, 10 more are accepted and 11 refused.
        if (objects > Content::kMaxObjectsPerLoad - made_)
            context_.Fail(fmt::format("the file makes more than {} objects and components, prefab copies included", Content::kMaxObjectsPerLoad));
        made_ += objects;
    }

    void AddComponents(GameObject& object, const nlohmann::json& list)
    {
        if (!list.is_array())
            context_.Fail("expected an array of components");
        for (std::size_t i = 0; i < list.size(); ++i) {
            const auto scope = context_.Enter(i);
            const nlohmann::json& json = list[i];
            // The order of the tests matters: indexing a const JSON object needs the key to exist,
            // so contains has to come before the lookup.
            if (!json.is_object() || !json.contains("type") || !json["type"].is_string())
                context_.Fail("a component needs a \"type\"");
            const std::string& typeName = json["type"].get_ref<const std::string&>();
            const TypeInfo* type = TypeRegistry::Find(typeName);
            // Data assets share the registry, hence the test of the kind; a registered type may
            // also have no create function.
            if (type == nullptr || type->kind != TypeKind::Component || !type->create)
                context_.Fail(fmt::format("unknown component type '{}'", ShortText(typeName)));
            Spend(1);
            std::unique_ptr<Object> created = type->create();
            auto* component = dynamic_cast<Component*>(created.get());
            if (component == nullptr)
                context_.Fail(fmt::format("'{}' is not a component", typeName));
            // Released only after the cast has succeeded, so on failure the unique_ptr still frees
            // the object. From here the component pointer is the one to hand over.
            created.release();
            // The object owns the component before its fields are read, so a fault in them frees
            // it together with the tree.
            object.AttachComponent(std::unique_ptr<Component>(component));
            if (json.contains("enabled"))
                component->SetEnabled(Read<bool>(json, "enabled", context_));
            if (json.contains("id"))
                context_.RegisterId(Read<std::string>(json, "id", context_), *component);
            // The typeid of the dereferenced pointer is that of the concrete class, not of
            // Component. The listed keys were handled above and are not fields.
            context_.LoadFields(*component, typeid(*component), json, {"type", "id", "enabled"});
        }
    }

    // Applies the entries in list order, so a later one sees what earlier ones changed and wins
    // where both set the same value. A fault ends the whole load, so a half-changed instance does
    // not reach the caller.
    void ApplyOverrides(GameObject& root, const nlohmann::json& list)
    {
        if (!list.is_array())
            context_.Fail("expected an array of overrides");
        for (std::size_t i = 0; i < list.size(); ++i) {
            const auto scope = context_.Enter(i);
            const nlohmann::json& json = list[i];
            context_.AllowOnlyKeys(json, {"path", "type", "active", "fields", "name", "remove", "components"}, "override key");
            // Without a path, or with an empty one, the entry applies to the root of the instance.
            GameObject* target = &root;
            if (json.contains("path")) {
                const std::string path = Read<std::string>(json, "path", context_);
                if (!path.empty()) {
                    Transform* found = root.transform().Find(path);
                    if (found == nullptr)
                        context_.Fail(fmt::format("the prefab has no object at '{}'", ShortText(path)));
                    target = &found->gameObject();
                }
            }
            if (json.contains("name"))
                target->SetName(Read<std::string>(json, "name", context_));
            if (json.contains("active"))
                target->SetActive(Read<bool>(json, "active", context_));
            // Additions come before the search by type below, so the same entry can set fields of
            // a component it has just added. In a removal, old and new components are both present
            // when the search runs.
            if (json.contains("components")) {
                const auto componentsScope = context_.Enter("components");
                AddComponents(*target, json["components"]);
            }
            // A remove key that is false counts as absent, and the entry goes on to its fields.
            if (json.contains("remove") && Read<bool>(json, "remove", context_)) {
                RemoveComponent(*target, json, context_);
                continue;
            }
            if (json.contains("fields")) {
                if (!json.contains("type"))
                    context_.Fail("field overrides need the component \"type\"");
                const std::string typeName = Read<std::string>(json, "type", context_);
                Component* component = FindComponentByTypeName(*target, typeName);
                if (component == nullptr)
                    context_.Fail(fmt::format("'{}' has no {}", ShortText(target->name()), ShortText(typeName)));
                const auto fieldsScope = context_.Enter("fields");
                if (!json["fields"].is_object())
                    context_.Fail("expected an object of fields");
                // Here the fields have an object to themselves, so no key in it is set aside,
                // unlike in AddComponents, where they sit beside the type.
                context_.LoadFields(*component, typeid(*component), json["fields"], {});
            }
        }
    }

    LoadContext& context_;
    // Grows over all Build calls of one builder. It does not pass kMaxObjectsPerLoad, which keeps
    // the subtraction in Spend from wrapping.
    std::size_t made_ = 0;
};

// Marks a file as being read for as long as the guard lives. Prefabs and assets share the list, so
// a cycle through both kinds is caught too: if a.json needs b.json and b.json needs a.json, the
// second request for a.json finds it still listed. Guards nest with the calls, so the last entry
// is the guard's own.
class LoadingGuard {
public:
    LoadingGuard(const std::string& file, LoadContext& context)
    {
        auto& loading = State().loading;
        // A throw here comes before the push, and the destructor of a half-built guard does not
        // run, so the list stays balanced.
        if (std::find(loading.begin(), loading.end(), file) != loading.end())
            context.Fail(fmt::format("'{}' includes itself", ShortText(file, kShortPathLimit)));
        loading.push_back(file);
    }
    ~LoadingGuard() { State().loading.pop_back(); }
    // A copy would remove a second entry when it died.
    LoadingGuard(const LoadingGuard&) = delete;
};

// The readers check every value before they convert it; this is the backstop that keeps
// anything the JSON library throws inside a load error naming the file.
template <typename Read>
auto Guarded(const std::string& file, Read&& read)
{
    // Only exceptions of the JSON library are translated; a LoadError passes through with the
    // place it already names.
    try {
        return read();
    } catch (const nlohmann::json::exception& e) {
        throw LoadError(fmt::format("{}: {}", file, e.what()));
    }
}

// Reads the file afresh and leaves its own cache entry alone; LoadPrefab does the caching. Prefabs
// and assets that it names still go through the caches.
std::unique_ptr<GameObject> ReadPrefab(const std::string& path)
{
    LoadContext context(path);
    // Has to outlive the build, since the builder's work list points into it.
    const nlohmann::json document = Content::ReadJson(path);
    if (!document.is_object() || !document.contains("object"))
        context.Fail("a prefab file holds {\"object\": ...}");
    context.AllowOnlyKeys(document, {"object"}, "prefab key");
    const auto scope = context.Enter("object");
    std::unique_ptr<GameObject> root = ObjectBuilder(context).Build(document["object"]);
    // Only now has each object of the file registered its id, so a reference may name an object
    // that comes later in the file.
    context.ResolveReferences();
    return root;
}

std::unique_ptr<Object> ReadAsset(const std::string& path)
{
    LoadContext context(path);
    const nlohmann::json document = Content::ReadJson(path);
    if (!document.is_object() || !document.contains("asset") || !document["asset"].is_string())
        context.Fail("a data asset file holds {\"asset\": \"TypeName\", ...}");
    const std::string& typeName = document["asset"].get_ref<const std::string&>();
    const TypeInfo* type = TypeRegistry::Find(typeName);
    if (type == nullptr || type->kind != TypeKind::Asset || !type->create)
        context.FailAt("asset", fmt::format("unknown data asset type '{}'", ShortText(typeName)));
    // Owned here until the return, so a fault in the fields or references frees the half-filled
    // asset.
    std::unique_ptr<Object> asset = type->create();
    Object& created = *asset;
    context.LoadFields(created, typeid(created), document, {"asset"});
    context.ResolveReferences();
    return asset;
}

// Gives one key to different spellings of a path: "./prefabs/a.json" and "prefabs/x/../a.json"
// both become "prefabs/a.json". A path that Resolve refuses comes back unchanged, and ReadJson
// then reports it.
std::string CachePath(std::string_view relativePath)
{
    const auto file = Content::Resolve(relativePath);
    return file ? file->lexically_relative(Content::Root()).generic_string() : std::string(relativePath);
}

const PrefabEntry& LoadPrefab(std::string_view relativePath, LoadContext& context)
{
    ContentState& state = State();
    const std::string path = CachePath(relativePath);
    // Entries are stored only after a complete read, so a hit is a finished template and needs no
    // guard.
    if (const auto it = state.prefabs.find(path); it != state.prefabs.end())
        return it->second;
    const LoadingGuard guard(path, context);
    try {
        // Measured once here; each instance then reads its cost from the entry instead of walking
        // the template again.
        PrefabEntry entry = Measure(Guarded(path, [&] { return ReadPrefab(path); }));
        return state.prefabs.emplace(path, std::move(entry)).first->second;
    } catch (const LoadError& e) {
        // Reported through the context of the file that asked, so nested faults read as a chain
        // from the outer file to the broken one. Nothing is cached, so the next request reads the
        // file again.
        context.Fail(fmt::format("prefab '{}' is broken: {}", ShortText(path, kShortPathLimit), e.what()));
    }
}

} // namespace

namespace detail {
const GameObject* LoadPrefabForField(const std::string& path, LoadContext& context) { return Content::PrefabWhileLoading(path, context); }
Object* LoadAssetForField(const std::string& path, LoadContext& context) { return Content::AssetWhileLoading(path, context); }
} // namespace detail

// The caches are keyed by paths below the root and are not emptied here, so entries read under the
// old root keep answering until ClearCache.
void Content::SetRoot(std::filesystem::path root) { State().root = std::move(root); }

const std::filesystem::path& Content::Root() { return State().root; }

// Works on the text of the path alone and does not look at the disk, so a result may name a file
// that does not exist.
std::optional<std::filesystem::path> Content::Resolve(std::string_view relativePath)
{
    const std::filesystem::path relative(relativePath);
    // The last two tests matter on Windows, where "C:a.json" and "\a.json" are not absolute and
    // would still replace part of the root when joined.
    if (relativePath.empty() || relative.is_absolute() || relative.has_root_name() || relative.has_root_directory())
        return std::nullopt;
    // Normalizing first leaves ".." only at the front, where the path climbs out of the root:
    // "a/../b.json" becomes "b.json" and passes, while "a/../../b.json" becomes "../b.json" and is
    // refused.
    const std::filesystem::path normal = relative.lexically_normal();
    for (const auto& part : normal)
        if (part == "..")
            return std::nullopt;
    return Root() / normal;
}

nlohmann::json Content::ReadJson(std::string_view relativePath)
{
    // The path may come from another file: a log line quotes only its start.
    const std::string label = ShortText(relativePath, kShortPathLimit);
    const auto file = Resolve(relativePath);
    if (!file)
        throw LoadError(fmt::format("{}: the path must stay inside content/", label));
    return ReadJsonFile(*file, label);
}

namespace {

constexpr std::string_view kBuildListFile = "build.json";
// The slash at the end keeps a name that merely begins with the same letters, such as
// "scenes2.json", from counting as a scene.
constexpr std::string_view kScenesFolder = "scenes/";
constexpr std::string_view kNotesExtension = ".md";

std::vector<std::string> ReadBuildList(const nlohmann::json& document, LoadContext& context)
{
    if (!document.is_object() || !document.contains("scenes"))
        context.Fail("the build list holds {\"scenes\": [...]}");
    context.AllowOnlyKeys(document, {"scenes"}, "build list key");
    const auto scope = context.Enter("scenes");
    std::vector<std::string> scenes;
    FieldTraits<std::vector<std::string>>::Load(scenes, document["scenes"], context);
    return scenes;
}

// Stricter than LoadBuildList, which takes the names as they are; here each one must also have its
// scene file.
void CheckBuildList(const nlohmann::json& document, LoadContext& context)
{
    const std::vector<std::string> scenes = ReadBuildList(document, context);
    for (std::size_t i = 0; i < scenes.size(); ++i) {
        const std::string file = fmt::format("{}{}.json", kScenesFolder, scenes[i]);
        std::error_code error;
        // Resolve is tested before its result is used. The overload with an error code gives false
        // instead of throwing when the file cannot be examined.
        if (!Content::Resolve(file) || !std::filesystem::is_regular_file(*Content::Resolve(file), error)) {
            const auto scope = context.Enter("scenes");
            context.FailAt(std::to_string(i), fmt::format("scene '{}' has no file {}", ShortText(scenes[i], kShortPathLimit), ShortText(file, kShortPathLimit)));
        }
    }
}

std::string KnownKinds()
{
    std::string kinds = "a scene (under scenes/), a prefab {\"object\": ...}, a data asset {\"asset\": ...}";
    for (const auto& [key, validate] : State().validators)
        kinds += fmt::format(", {{\"{}\": ...}}", key);
    for (const auto& [key, why] : State().uncheckedKinds)
        kinds += fmt::format(", {{\"{}\": ...}}", key);
    return kinds;
}

// Checks one file under content/ as what its place and top-level key make it, the way the game
// would read it; throws LoadError. A kind that this build cannot check gives the reason.
std::optional<std::string> ValidateFile(const std::string& file)
{
    LoadContext context(file);
    if (!file.ends_with(".json"))
        context.Fail("not a content file: the game reads .json files only");
    const nlohmann::json document = Content::ReadJson(file);
    // The build list and scenes are recognized by where they are, before their keys are looked at;
    // other files are told apart by key.
    if (file == kBuildListFile) {
        CheckBuildList(document, context);
        return std::nullopt;
    }
    if (file.starts_with(kScenesFolder)) {
        (void)Content::BuildScene(document, file);
        return std::nullopt;
    }
    if (!document.is_object())
        context.Fail(fmt::format("expected an object whose keys tell its kind ({}), not {}", KnownKinds(), DescribeJson(document)));
    if (document.contains("objects"))
        context.Fail(fmt::format("a scene is loaded only from {}", kScenesFolder));
    // Read afresh rather than through the caches, so that the fault is reported as the file's own.
    if (document.contains("object")) {
        (void)Guarded(file, [&] { return ReadPrefab(file); });
        return std::nullopt;
    }
    if (document.contains("asset")) {
        (void)Guarded(file, [&] { return ReadAsset(file); });
        return std::nullopt;
    }
    // A file may hold the keys of several validators; each that matches runs, and the first fault
    // ends the check.
    bool known = false;
    for (const auto& [key, validate] : State().validators)
        if (document.contains(key)) {
            validate(document, context);
            known = true;
        }
    if (known)
        return std::nullopt;
    // Reached only when no validator matched, so a key registered in both maps is checked rather
    // than skipped.
    for (const auto& [key, why] : State().uncheckedKinds)
        if (document.contains(key))
            return why;
    context.Fail(fmt::format("no kind of content file has these keys; expected {}", KnownKinds()));
}

} // namespace

bool Content::LoadBuildList()
{
    const std::string file(kBuildListFile);
    try {
        LoadContext context(file);
        // The list is handed over only after a complete read, so a fault leaves the earlier build
        // list in place.
        SceneManager::SetBuildList(Guarded(file, [&] { return ReadBuildList(ReadJson(file), context); }));
        return true;
    } catch (const LoadError& e) {
        Log::Error("Build list not loaded: {}", e.what());
        return false;
    }
}

// Throws LoadError instead of logging, so that LoadScene and ValidateFile can each report it their
// own way. The label serves the messages only; no file is opened under it.
SceneRoots Content::BuildScene(const nlohmann::json& document, const std::string& fileLabel)
{
    LoadContext context(fileLabel);
    return Guarded(fileLabel, [&] {
        if (!document.is_object() || !document.contains("objects"))
            context.Fail("a scene file holds {\"objects\": [...]}");
        context.AllowOnlyKeys(document, {"objects"}, "scene key");
        const auto scope = context.Enter("objects");
        const nlohmann::json& objects = document["objects"];
        if (!objects.is_array())
            context.Fail("expected an array of objects");
        // One builder for the whole scene: the cap on objects is for the load, not each root.
        ObjectBuilder builder(context);
        SceneRoots roots;
        for (std::size_t i = 0; i < objects.size(); ++i) {
            const auto objectScope = context.Enter(i);
            roots.push_back(builder.Build(objects[i]));
        }
        // Resolved once, after all roots are built, so objects under different roots can refer to
        // each other.
        context.ResolveReferences();
        return roots;
    });
}

// An empty optional means the load failed; a scene without objects gives an empty list instead.
std::optional<SceneRoots> Content::LoadScene(const std::string& sceneName)
{
    const std::string path = fmt::format("{}{}.json", kScenesFolder, sceneName);
    try {
        return BuildScene(ReadJson(path), path);
    } catch (const LoadError& e) {
        Log::Error("Scene '{}' not loaded: {}", ShortText(sceneName, kShortPathLimit), e.what());
        return std::nullopt;
    }
}

// The cache keeps ownership of the template; the pointer lasts until ClearCache. Faults go to the
// caller's context, which suits a load that is already under way.
const GameObject* Content::PrefabWhileLoading(std::string_view relativePath, LoadContext& context)
{
    return LoadPrefab(relativePath, context).root.get();
}

Object* Content::AssetWhileLoading(std::string_view relativePath, LoadContext& context)
{
    ContentState& state = State();
    const std::string path = CachePath(relativePath);
    if (const auto it = state.assets.find(path); it != state.assets.end())
        return it->second.get();
    const LoadingGuard guard(path, context);
    try {
        std::unique_ptr<Object> asset = Guarded(path, [&] { return ReadAsset(path); });
        // Other registered asset classes may derive from Object directly; they are cached too, but
        // have no path to set.
        if (auto* data = dynamic_cast<DataAsset*>(asset.get()))
            data->path_ = path;
        // Taken before the move, which leaves asset empty.
        Object* loaded = asset.get();
        state.assets.emplace(path, std::move(asset));
        return loaded;
    } catch (const LoadError& e) {
        context.Fail(fmt::format("data asset '{}' is broken: {}", ShortText(path, kShortPathLimit), e.what()));
    }
}

// The entry point outside a load: it starts a context of its own and turns a fault into a log line
// and null. A failed path is read and logged again on each call.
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

// A second registration under the same key replaces the first. The validator reports a fault by
// throwing.
void Content::RegisterValidator(std::string topLevelKey, Validator validator)
{
    State().validators[std::move(topLevelKey)] = std::move(validator);
}

// Files with this key are reported as skipped, with the reason, and do not count as broken.
void Content::RegisterUncheckedKind(std::string topLevelKey, std::string why)
{
    State().uncheckedKinds[std::move(topLevelKey)] = std::move(why);
}

// Returns the number of broken files, so 0 means that none failed. With stopAtFirst the result is
// at most 1, and a content folder that cannot be read also gives 1.
int Content::ValidateAll(std::ostream& report, bool stopAtFirst)
{
    std::vector<std::string> files;
    std::error_code error;
    // The error code replaces exceptions from the walk itself; the first error ends the loop and
    // is reported below, before a single file is checked.
    for (auto it = std::filesystem::recursive_directory_iterator(Root(), error); !error && it != std::filesystem::recursive_directory_iterator(); it.increment(error))
        if (it->is_regular_file())
            files.push_back(it->path().lexically_relative(Root()).generic_string());
    if (error) {
        report << Root().string() << ": cannot be read: " << error.message() << "\n";
        return 1;
    }
    // Directory order is unspecified; sorting makes the report repeatable and fixes which fault
    // stopAtFirst meets first.
    std::sort(files.begin(), files.end());

    int broken = 0;
    for (const std::string& file : files) {
        if (file.ends_with(kNotesExtension)) {
            report << "notes   " << file << "\n";
            continue;
        }
        std::string fault;
        try {
            if (const std::optional<std::string> unchecked = ValidateFile(file))
                report << "skipped " << file << ": " << *unchecked << "\n";
            else
                report << "ok      " << file << "\n";
            continue;
        } catch (const LoadError& e) {
            fault = e.what();
        } catch (const std::exception& e) {
            // A registered check that let something else escape: still the file's fault.
            fault = fmt::format("{}: {}", file, e.what());
        }
        report << "BROKEN  " << fault << "\n";
        ++broken;
        if (stopAtFirst)
            return broken;
    }
    return broken;
}

// Frees the templates and assets themselves. Pointers from Prefab and Asset, and those inside
// Prefab and AssetRef fields, are no longer valid afterwards, so it must not run during a load.
// Instances are copies of their template and live on.
void Content::ClearCache()
{
    ContentState& state = State();
    state.prefabs.clear();
    state.assets.clear();
}

} // namespace engine
