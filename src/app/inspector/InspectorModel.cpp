/*
 * Turns live scenes, component fields, stored prefs and engine counters into rows of text, and
 * takes typed edits back. Components are reached through the type registry: a field's kind is
 * found once by a probe load into a scratch object, and that kind then decides, in FieldTable and
 * WriteField alike, whether the field can be edited. A write uses the same Load as the probe, so
 * the loader's refusal comes back as the error text. The kinds sit in one unlocked cache, so these
 * calls belong on one thread.
 */
#include "app/inspector/InspectorModel.h"

#include <algorithm>
#include <charconv>
#include <map>
#include <memory>
#include <typeinfo>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "engine/core/Time.h"
#include "engine/data/FieldValue.h"
#include "engine/data/LoadContext.h"
#include "engine/data/TypeRegistry.h"
#include "engine/physics/Physics.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Objects.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Transform.h"
#include "engine/storage/Prefs.h"
#include "engine/storage/PrefsKeys.h"
#include "game/frame/Observer.h"

namespace app::inspector {

namespace {

// A parent's row comes before its children's, which are one deeper, so order and depth together
// are enough to rebuild the tree. Inactive objects are not filtered out; the two flags tell them
// apart.
void AddSubtree(engine::GameObject& object, int depth, std::vector<SceneTreeRow>& rows)
{
    rows.push_back({depth, object.name(), object.activeSelf(), object.activeInHierarchy(), engine::Ref<engine::GameObject>(&object)});
    const engine::Transform& transform = object.transform();
    for (int i = 0; i < transform.childCount(); ++i)
        AddSubtree(transform.GetChild(i)->gameObject(), depth + 1, rows);
}

// typeid on a reference gives the dynamic type, so a derived component finds its own entry and not
// its base's. Callers must handle null, the answer for an unregistered type.
const engine::TypeInfo* TypeOf(const engine::Component& component) { return engine::TypeRegistry::Find(typeid(component)); }

constexpr std::string_view kTextKind = "text";
constexpr std::string_view kMemberKind = "member name";

// The name is a view of a string literal, so copies kept in the cache stay valid; a name built at
// run time would dangle.
struct FieldKind {
    std::string_view name;
    bool plain = false; // written from a typed line
};

// The kind of a field, as the loader's own refusal of a null value names it. The probe loads
// into a fresh object of the component's type, never into the live one.
FieldKind ProbeKind(const engine::TypeInfo& type, const engine::TypeInfo::BoundField& bound)
{
    // Matched by substring, first hit wins. "expected an array" has to stay last, because
    // "expected an array of 3 numbers" contains it and would otherwise be listed as a list. The
    // texts must follow the loader's wording: a refusal that matches none of them makes the field
    // a "record", which cannot be edited.
    static constexpr std::pair<std::string_view, FieldKind> kRefusals[] = {
        {"expected true or false", {"true or false", true}},
        {"expected a whole number", {"whole number", true}},
        {"expected a number", {"number", true}},
        {"expected a text", {kTextKind, true}},
        {"expected an array of 2 numbers", {"vector 2", true}},
        {"expected an array of 3 numbers", {"vector 3", true}},
        {"expected an array of 4 numbers", {"vector 4", true}},
        {"expected a colour", {"colour", true}},
        {"expected a member name of", {kMemberKind, true}},
        {"expected an array", {"list", false}},
    };
    if (!type.create)
        return {"(unknown)", false};
    const std::unique_ptr<engine::Object> scratch = type.create();
    // A field loads through a pointer to the type that declares it, which may be a base of the
    // component's type, so the scratch object is cast to the owner first.
    void* target = bound.owner->asBase ? bound.owner->asBase(*scratch) : nullptr;
    if (target == nullptr)
        return {"(unknown)", false};
    engine::LoadContext context("inspector");
    try {
        // A default-made json is null. A field that accepts null throws nothing and falls through
        // to "reference or asset".
        bound.field->Load(target, nlohmann::json(), context);
    } catch (const engine::LoadError& refusal) {
        const std::string_view said = refusal.what();
        for (const auto& [text, kind] : kRefusals)
            if (said.find(text) != std::string_view::npos)
                return kind;
        return {"record", false};
    }
    return {"reference or asset", false};
}

// The inspector asks every frame; a field's kind never changes.
FieldKind KindOf(const engine::TypeInfo& type, const engine::TypeInfo::BoundField& bound)
{
    // Keyed by address, so type and field infos must stay where they are for the rest of the
    // process.
    static std::map<std::pair<const engine::TypeInfo*, const engine::FieldInfo*>, FieldKind> known;
    const auto key = std::make_pair(&type, bound.field);
    const auto found = known.find(key);
    if (found != known.end())
        return found->second;
    return known.emplace(key, ProbeKind(type, bound)).first->second;
}

// A text loses its quotes and an array gets spaces: [1,2,3] becomes "[1, 2, 3]", which still
// parses as JSON when typed back.
std::string PlainText(const nlohmann::json& value)
{
    if (value.is_string())
        return value.get<std::string>();
    if (!value.is_array())
        return value.dump();
    std::string parts;
    for (const nlohmann::json& part : value)
        parts += (parts.empty() ? "" : ", ") + part.dump();
    return "[" + parts + "]";
}

// A plain value comes first, then a reference by the name of its target. "(unnamed)" is a target
// that is neither a game object nor a component, "(none)" is no target, and a value that is
// neither plain nor a reference gives an empty text.
std::string ValueText(const engine::FieldValue& value)
{
    if (value.plain)
        return PlainText(*value.plain);
    if (!value.reference)
        return {};
    if (const auto* object = dynamic_cast<const engine::GameObject*>(value.referent))
        return object->name();
    if (const auto* component = dynamic_cast<const engine::Component*>(value.referent))
        return component->name();
    return value.referent != nullptr ? "(unnamed)" : "(none)";
}

// The whole text must be used up: "12" and "-3" are numbers, while "12a", "+5", " 7", an empty
// text and a value too large for int are not.
std::optional<int> WholeNumber(std::string_view text)
{
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || text.empty())
        return std::nullopt;
    return value;
}

// A text read of an int key gives the default back without a word (an int read of a text key
// would log), so the kind of a key is told by a default no stored text holds.
std::optional<std::string> StoredText(const std::string& key)
{
    constexpr std::string_view kNoText = "\x01";
    std::string text = engine::Prefs::GetString(key, kNoText);
    if (text == kNoText)
        return std::nullopt;
    return text;
}

// A game without a hub (a sample scene) has nothing to win: no hub is no error here.
game::Observer* Hub() { return engine::FindObjectOfType<game::Observer>() != nullptr ? game::Observer::Instance() : nullptr; }

} // namespace

std::vector<SceneTreeRow> SceneTree()
{
    std::vector<SceneTreeRow> rows;
    for (engine::Scene* scene : {&engine::SceneManager::GetActiveScene(), &engine::SceneManager::PersistentScene()})
        for (engine::GameObject* root : scene->GetRootGameObjects())
            AddSubtree(*root, 0, rows);
    return rows;
}

std::string ComponentTypeName(const engine::Component& component)
{
    const engine::TypeInfo* type = TypeOf(component);
    return type != nullptr ? type->name : std::string();
}

namespace {

// Fields whose values are secrets of the build: the inspector names them but never shows or
// takes their values (the remote logger's endpoint).
bool IsSecretField(const std::string& owner, std::string_view field)
{
    return owner == "RemoteLogger" && field == "googleScriptUrl";
}

} // namespace

std::vector<FieldRow> FieldTable(const engine::Component& component)
{
    std::vector<FieldRow> rows;
    const engine::TypeInfo* type = TypeOf(component);
    if (type == nullptr)
        return rows;
    for (const engine::TypeInfo::BoundField& bound : type->AllFields()) {
        const FieldKind kind = KindOf(*type, bound);
        // asBase only casts; the field is read, never written, through what it gives.
        void* target = bound.owner->asBase ? bound.owner->asBase(const_cast<engine::Component&>(component)) : nullptr;
        // Tested before Read, so a hidden value is never turned into text. The row still appears,
        // marked as not editable.
        if (IsSecretField(bound.owner->name, bound.field->name())) {
            rows.push_back({bound.owner->name, bound.field->name(), std::string(kind.name), false, "(hidden)"});
            continue;
        }
        std::string value = target != nullptr ? ValueText(bound.field->Read(target)) : std::string();
        rows.push_back({bound.owner->name, bound.field->name(), std::string(kind.name), kind.plain, std::move(value)});
    }
    return rows;
}

// The returns ahead of Load leave the component untouched. The secret test stands here as well as
// in FieldTable, because a caller can name a field without going through its row.
std::optional<std::string> WriteField(engine::Component& component, std::string_view field, std::string_view text)
{
    const engine::TypeInfo* type = TypeOf(component);
    if (type == nullptr)
        return "the type is not registered";
    const std::optional<engine::TypeInfo::BoundField> bound = type->FindField(field);
    if (!bound)
        return fmt::format("no field '{}'", field);
    const FieldKind kind = KindOf(*type, *bound);
    void* target = bound->owner->asBase ? bound->owner->asBase(component) : nullptr;
    if (IsSecretField(bound->owner->name, bound->field->name()))
        return "this field is not shown or written here";
    if (!kind.plain || target == nullptr)
        return "only plain fields are written here";
    // The last argument turns off exceptions: text that is not JSON gives a discarded value, which
    // is tested below.
    nlohmann::json value = nlohmann::json::parse(text, nullptr, false);
    // In a text or member name field, bare hello does not parse and 42 parses as a number; both
    // are stored as typed. "hello" in quotes parses as a string and loses its quotes.
    if ((kind.name == kTextKind || kind.name == kMemberKind) && (value.is_discarded() || !value.is_string()))
        value = std::string(text);
    if (value.is_discarded())
        return "not a value";
    engine::LoadContext context("inspector");
    try {
        const auto scope = context.Enter(bound->field->name());
        bound->field->Load(target, value, context);
    } catch (const engine::LoadError& error) {
        return std::string(error.what());
    }
    return std::nullopt;
}

std::vector<PrefRow> PrefsRows()
{
    std::vector<PrefRow> rows;
    for (const std::string& key : engine::StoredPrefsKeys()) {
        // Text is tried first, so GetInt is not called on a key that holds text.
        if (std::optional<std::string> text = StoredText(key))
            rows.push_back({key, std::move(*text), true});
        else
            rows.push_back({key, std::to_string(engine::Prefs::GetInt(key)), false});
    }
    return rows;
}

void SetPref(const std::string& key, const std::string& value)
{
    // "12" typed into a new key or an int key is stored as the int 12, but into a key that holds
    // text as the text "12". "abc" goes through SetString whatever the key held.
    const std::optional<int> number = WholeNumber(value);
    if (number && !StoredText(key))
        engine::Prefs::SetInt(key, *number);
    else
        engine::Prefs::SetString(key, value);
}

void DeletePref(const std::string& key) { engine::Prefs::DeleteKey(key); }

TimeFigures CurrentTimeFigures()
{
    const engine::Physics::Census census = engine::Physics::Count();
    // Filled by position, so the order must follow the fields of TimeFigures; the last three are
    // all ints, and swapping them would still compile. Seconds become milliseconds: a fixed step
    // of 0.02 shows as 20.
    return TimeFigures{engine::Time::timeScale(),      engine::Time::unscaledDeltaTime() * 1000.0f, engine::Time::fixedDeltaTime() * 1000.0f,
                       engine::Time::frameCount(),     census.bodies,
                       census.colliders,               census.contacts};
}

// A negative scale is raised to 0, so -1 stops game time instead of reaching the engine as a
// negative.
void SetTimeScale(float scale) { engine::Time::SetTimeScale(std::max(scale, 0.0f)); }

// True means a hub was found and called, not that the level took the win.
bool WinLevel()
{
    game::Observer* hub = Hub();
    if (hub != nullptr)
        hub->CallOnWinLevel();
    return hub != nullptr;
}

// Returns by the same rule as WinLevel: without a hub nothing is called and the answer is false.
bool LoseLevel()
{
    game::Observer* hub = Hub();
    if (hub != nullptr)
        hub->CallOnLoseLevel();
    return hub != nullptr;
}

} // namespace app::inspector
