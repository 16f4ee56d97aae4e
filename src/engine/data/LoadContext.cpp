/*
 * Tracks the place a load has reached in a file, fills registered fields from JSON and links
 * objects by id. Each step down pushes onto path_ and the returned Scope trims it again, so a
 * failure names the place being read. LoadFields and LoadRecord find fields through the
 * TypeRegistry, hand each member to its reader by way of LoadField, then run the type's check. Ids
 * and references gather in ids_ and deferred_; ResolveReferences has to come after the ids are
 * registered, since a reference may name an object read later.
 */
#include "engine/data/LoadContext.h"

#include <algorithm>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "engine/core/TypeName.h"
#include "engine/data/JsonText.h"
#include "engine/data/TypeRegistry.h"

namespace engine {

void LoadContext::Fail(std::string_view message) const
{
    throw LoadError(fmt::format("{}: {}: {}", file_, PathText(), message));
}

// Fail builds its message while the scope is still alive, so the path includes `key`; unwinding
// then takes the step off again.
void LoadContext::FailAt(std::string_view key, std::string_view message)
{
    const auto scope = Enter(key);
    Fail(message);
}

std::string LoadContext::PathText() const
{
    // Steps "objects", "3" and "speed" give "/objects/3/speed".
    if (path_.empty())
        return "/";
    std::string text;
    for (const std::string& part : path_)
        text += "/" + part;
    return text;
}

LoadContext::Scope LoadContext::Enter(std::string_view key)
{
    const std::size_t depth = path_.size();
    // Shortened and escaped on the way in, because a key from the file may be huge and PathText
    // joins the steps as they stand.
    path_.push_back(ShortText(key));
    return Scope(*this, depth);
}

LoadContext::Scope LoadContext::Enter(std::size_t index)
{
    const std::size_t depth = path_.size();
    path_.push_back(std::to_string(index));
    return Scope(*this, depth);
}

LoadContext::Scope LoadContext::Enter(const std::vector<std::string>& steps)
{
    const std::size_t depth = path_.size();
    path_.insert(path_.end(), steps.begin(), steps.end());
    return Scope(*this, depth);
}

void LoadContext::AllowOnlyKeys(const nlohmann::json& json, std::initializer_list<std::string_view> allowed, std::string_view noun)
{
    if (!json.is_object())
        Fail("expected an object");
    for (const auto& [key, value] : json.items())
        if (std::find(allowed.begin(), allowed.end(), key) == allowed.end()) {
            const auto scope = Enter(key);
            Fail(fmt::format("unknown {} '{}'", noun, ShortText(key)));
        }
}

void LoadContext::RegisterId(const std::string& id, Object& object)
{
    // emplace keeps the first object when the id is taken. The pointer is not owned, so the object
    // must live until ResolveReferences has run.
    if (!ids_.emplace(id, &object).second)
        Fail(fmt::format("id '{}' is used twice", ShortText(id)));
}

void LoadContext::DeferReference(std::string id, const std::type_info& wanted, std::function<bool(Object*)> assign)
{
    // The path is kept as text, because path_ will have moved on by the time the reference is
    // resolved.
    deferred_.push_back({std::move(id), ShortTypeName(wanted), PathText(), std::move(assign)});
}

void LoadContext::ResolveReferences()
{
    // `assign` must not defer another reference: growing deferred_ here would invalidate the loop.
    for (Deferred& reference : deferred_) {
        // For "door/Hinge/Pin" the slash is at 4: "door" is looked up in ids_ and "Hinge/Pin" goes
        // to Transform::Find. Without a slash, find gives npos and substr keeps the whole id.
        const std::size_t slash = reference.id.find('/');
        const std::string head = reference.id.substr(0, slash);
        const auto it = ids_.find(head);
        auto fail = [&](const std::string& message) {
            throw LoadError(fmt::format("{}: {}: {}", file_, reference.path, message));
        };
        if (it == ids_.end())
            fail(fmt::format("reference to unknown id '{}'", ShortText(head)));
        Object* target = it->second;
        if (slash != std::string::npos) {
            // The head may also name a component; As then gives the object it sits on, and the
            // child path starts there.
            GameObject* owner = As<GameObject>(target);
            Transform* child = owner != nullptr ? owner->transform().Find(reference.id.substr(slash + 1)) : nullptr;
            if (child == nullptr)
                fail(fmt::format("reference '{}' names no object", ShortText(reference.id)));
            target = &child->gameObject();
        }
        if (!reference.assign(target))
            fail(fmt::format("'{}' has no {}", ShortText(reference.id), reference.wantedType));
    }
    deferred_.clear();
}

void LoadContext::LoadRecord(const std::type_info& type, void* record, const nlohmann::json& value)
{
    const TypeInfo* info = TypeRegistry::Find(type);
    if (info == nullptr || info->kind != TypeKind::Record)
        Fail(fmt::format("fields of type {} cannot be read from data", ShortTypeName(type)));
    if (!value.is_object())
        Fail(fmt::format("expected an object for {}", info->name));
    for (const auto& [key, member] : value.items()) {
        const auto scope = Enter(key);
        const auto field = info->FindField(key);
        if (!field)
            Fail(fmt::format("unknown field '{}' of {}", ShortText(key), info->name));
        // Record fields are registered on the record type itself (records have no bases).
        LoadField(*field->field, record, member);
    }
    // Runs after the loop, so the check sees the members already read and fails at the record's
    // own place. Fields absent from the JSON keep the value they had.
    if (info->check)
        info->check(record, *this);
}

void LoadContext::CopyRecord(const std::type_info& type, void* target, const void* source, const CloneMap& map)
{
    const TypeInfo* info = TypeRegistry::Find(type);
    // An unregistered type leaves the target as it was, where LoadRecord would fail.
    if (info == nullptr)
        return;
    for (const auto& bound : info->AllFields())
        bound.field->Copy(target, source, map);
}

void LoadContext::LoadFields(Object& object, const std::type_info& type, const nlohmann::json& value, const std::vector<std::string_view>& reserved)
{
    const TypeInfo* info = TypeRegistry::Find(type);
    if (info == nullptr)
        Fail(fmt::format("type {} is not registered", ShortTypeName(type)));
    for (const auto& [key, member] : value.items()) {
        if (std::find(reserved.begin(), reserved.end(), key) != reserved.end())
            continue;
        const auto scope = Enter(key);
        const auto field = info->FindField(key);
        if (!field)
            Fail(fmt::format("unknown field '{}' of {}", ShortText(key), info->name));
        // The field casts its void* straight back to the type that registered it, so an inherited
        // field needs the object as that base sees it, which may be another address.
        LoadField(*field->field, field->owner->asBase(object), member);
    }
    Check(*info, object);
}

void LoadContext::LoadField(const FieldInfo& field, void* target, const nlohmann::json& value)
{
    // The field readers check kinds and ranges before they convert; this is the backstop for a
    // reader that does not, so that nothing the library throws leaves a load.
    try {
        // A LoadError from deeper down passes the catch below untouched and keeps its more exact
        // path.
        field.Load(target, value, *this);
    } catch (const nlohmann::json::exception& e) {
        Fail(e.what());
    }
}

void LoadContext::Check(const TypeInfo& type, Object& object)
{
    // Bases go first, so a type's own check can rely on the rules of its registered bases.
    for (const std::type_index& base : type.bases)
        if (const TypeInfo* baseInfo = TypeRegistry::Find(base))
            Check(*baseInfo, object);
    if (type.check)
        type.check(type.asBase(object), *this);
}

} // namespace engine
