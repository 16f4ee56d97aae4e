/*
 * Keeps the table of types that the loader can look up by name or by C++ type, and answers
 * questions about their fields. Registration adds an empty TypeInfo first and a TypeBuilder then
 * fills it in place; field lookups follow `bases` back through the registry, so a base that is not
 * registered adds nothing.
 */
#include "engine/data/TypeRegistry.h"

#include <algorithm>

#include "engine/core/Log.h"

namespace engine {

namespace {
struct Registry {
    // Owns the infos; the maps point into them, and those pointers survive growth of the vector
    // because each info has its own allocation.
    std::vector<std::unique_ptr<TypeInfo>> types;
    std::unordered_map<std::string, TypeInfo*> byName;
    std::unordered_map<std::type_index, TypeInfo*> byType;
};

Registry& State()
{
    // Built on first call, because registrations run from static initialisers whose order across
    // source files is not fixed.
    static Registry registry;
    return registry;
}
} // namespace

Object* CloneMap::Map(Object* source) const
{
    const auto it = map_.find(source);
    // An object that was not cloned maps to itself, so references to it still point at the
    // original.
    return it == map_.end() ? source : it->second;
}

TypeInfo& TypeRegistry::Add(std::unique_ptr<TypeInfo> info)
{
    Registry& registry = State();
    TypeInfo& added = *info;
    if (registry.byName.contains(added.name))
        Log::Error("Type name '{}' is registered twice; the later one wins", added.name);
    registry.byName[added.name] = &added;
    registry.byType[added.type] = &added;
    // A replaced info stays in this list, so pointers to it remain valid.
    registry.types.push_back(std::move(info));
    return added;
}

const TypeInfo* TypeRegistry::Find(std::string_view name)
{
    const auto& byName = State().byName;
    const auto it = byName.find(std::string(name));
    return it == byName.end() ? nullptr : it->second;
}

const TypeInfo* TypeRegistry::Find(std::type_index type)
{
    const auto& byType = State().byType;
    const auto it = byType.find(type);
    return it == byType.end() ? nullptr : it->second;
}

std::vector<std::string> TypeRegistry::Names(TypeKind kind)
{
    std::vector<std::string> names;
    for (const auto& type : State().types)
        if (type->kind == kind)
            names.push_back(type->name);
    // Registration order depends on static initialisation; sorting makes the result stable.
    std::sort(names.begin(), names.end());
    return names;
}

std::optional<TypeInfo::BoundField> TypeInfo::FindField(std::string_view fieldName) const
{
    // Own fields win over inherited ones of the same name; bases are then searched depth first, in
    // the order they were added.
    for (const auto& field : fields)
        if (field->name() == fieldName)
            return BoundField{field.get(), this};
    for (const std::type_index& base : bases)
        if (const TypeInfo* baseInfo = TypeRegistry::Find(base); baseInfo != nullptr)
            if (auto found = baseInfo->FindField(fieldName))
                return found;
    return std::nullopt;
}

std::vector<TypeInfo::BoundField> TypeInfo::AllFields() const
{
    std::vector<BoundField> all;
    for (const auto& field : fields)
        all.push_back({field.get(), this});
    // Unlike FindField, this keeps an inherited field whose name an own field repeats.
    for (const std::type_index& base : bases)
        if (const TypeInfo* baseInfo = TypeRegistry::Find(base))
            for (const BoundField& inherited : baseInfo->AllFields())
                all.push_back(inherited);
    return all;
}

} // namespace engine
