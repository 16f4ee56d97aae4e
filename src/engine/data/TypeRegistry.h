#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/Object.h"
#include "engine/data/CloneMap.h"

namespace engine {

class LoadContext;
struct FieldValue;

// One data field of a registered type: how it is read from a file, how it is copied, and what
// it holds now (for tools; see FieldValue).
class FieldInfo {
public:
    explicit FieldInfo(std::string name) : name_(std::move(name)) {}
    virtual ~FieldInfo() = default;
    [[nodiscard]] const std::string& name() const { return name_; }
    virtual void Load(void* target, const nlohmann::json& value, LoadContext& context) const = 0;
    virtual void Copy(void* target, const void* source, const CloneMap& map) const = 0;
    [[nodiscard]] virtual FieldValue Read(const void* target) const = 0;

private:
    std::string name_;
};

enum class TypeKind { Component, Asset, Record };

// A type known to the data loader: components placed on objects, data assets loaded from their
// own files, and records (plain structs) nested inside either.
class TypeInfo {
public:
    std::string name;
    std::type_index type = typeid(void);
    TypeKind kind = TypeKind::Component;
    std::function<std::unique_ptr<Object>()> create; // components and assets
    // Records live inside other objects; these work on a T* given as void*.
    std::function<void*(Object&)> asBase; // the object viewed as the type the fields belong to
    std::vector<std::unique_ptr<FieldInfo>> fields;
    std::vector<std::type_index> bases;
    // The rules on values that a type keeps beyond their kinds (a size above 0, a table without
    // gaps), given the object as `asBase` views it (a record: its T*). Fails through the context.
    std::function<void(const void* value, LoadContext& context)> check;

    struct BoundField {
        const FieldInfo* field;
        const TypeInfo* owner; // the type that registered it: view the object through owner->asBase
    };
    // Own fields first, then the fields of registered base types.
    [[nodiscard]] std::optional<BoundField> FindField(std::string_view fieldName) const;
    [[nodiscard]] std::vector<BoundField> AllFields() const;
};

template <typename T>
class TypeBuilder;

class TypeRegistry {
public:
    template <typename T>
    static void RegisterComponent(std::string name, void (*describe)(TypeBuilder<T>&));
    template <typename T>
    static void RegisterAsset(std::string name, void (*describe)(TypeBuilder<T>&));
    template <typename T>
    static void RegisterRecord(std::string name, void (*describe)(TypeBuilder<T>&));

    [[nodiscard]] static const TypeInfo* Find(std::string_view name);
    [[nodiscard]] static const TypeInfo* Find(const std::type_info& type) { return Find(std::type_index(type)); }
    [[nodiscard]] static const TypeInfo* Find(std::type_index type);
    [[nodiscard]] static std::vector<std::string> Names(TypeKind kind);

    static TypeInfo& Add(std::unique_ptr<TypeInfo> info);
};

} // namespace engine

#include "engine/data/FieldTraits.h"
#include "engine/data/FieldValue.h"

namespace engine {

template <typename T>
class TypeBuilder {
public:
    explicit TypeBuilder(TypeInfo& info) : info_(info) {}

    // A field declared on T or on one of its bases.
    template <typename C, typename M>
    TypeBuilder& Field(std::string name, M C::*member)
    {
        static_assert(std::is_base_of_v<C, T>, "the member must belong to the registered type or a base");
        info_.fields.push_back(std::make_unique<MemberField<C, M>>(std::move(name), member));
        return *this;
    }
    // A rule on the values read from a file beyond their kinds, so that a load (and `spellhands
    // --validate`) refuses what the type would refuse at run time. `check` fails through the
    // context, LoadContext::FailAt naming the field; it runs once the fields of one object of a
    // file are read (and again after overrides), before references within the file are resolved.
    TypeBuilder& Check(void (*check)(const T& value, LoadContext& context))
    {
        info_.check = [check](const void* value, LoadContext& context) { check(*static_cast<const T*>(value), context); };
        return *this;
    }
    // Inherit the fields registered for a base type.
    template <typename B>
    TypeBuilder& Base()
    {
        static_assert(std::is_base_of_v<B, T>);
        info_.bases.emplace_back(typeid(B));
        return *this;
    }

private:
    template <typename C, typename M>
    class MemberField final : public FieldInfo {
    public:
        MemberField(std::string name, M C::*member) : FieldInfo(std::move(name)), member_(member) {}
        void Load(void* target, const nlohmann::json& value, LoadContext& context) const override
        {
            FieldTraits<M>::Load(static_cast<T*>(target)->*member_, value, context);
        }
        void Copy(void* target, const void* source, const CloneMap& map) const override
        {
            FieldTraits<M>::Copy(static_cast<T*>(target)->*member_, static_cast<const T*>(source)->*member_, map);
        }
        FieldValue Read(const void* target) const override { return ReadFieldValue(static_cast<const T*>(target)->*member_); }

    private:
        M C::*member_;
    };

    TypeInfo& info_;
};

namespace detail {
template <typename T>
TypeInfo& AddType(std::string name, TypeKind kind)
{
    auto info = std::make_unique<TypeInfo>();
    info->name = std::move(name);
    info->type = typeid(T);
    info->kind = kind;
    if constexpr (std::is_base_of_v<Object, T>) {
        if constexpr (std::is_default_constructible_v<T>)
            info->create = [] { return std::unique_ptr<Object>(new T()); };
        info->asBase = [](Object& object) -> void* { return dynamic_cast<T*>(&object); };
    }
    return TypeRegistry::Add(std::move(info));
}
} // namespace detail

template <typename T>
void TypeRegistry::RegisterComponent(std::string name, void (*describe)(TypeBuilder<T>&))
{
    TypeBuilder<T> builder(detail::AddType<T>(std::move(name), TypeKind::Component));
    describe(builder);
}

template <typename T>
void TypeRegistry::RegisterAsset(std::string name, void (*describe)(TypeBuilder<T>&))
{
    TypeBuilder<T> builder(detail::AddType<T>(std::move(name), TypeKind::Asset));
    describe(builder);
}

template <typename T>
void TypeRegistry::RegisterRecord(std::string name, void (*describe)(TypeBuilder<T>&))
{
    TypeBuilder<T> builder(detail::AddType<T>(std::move(name), TypeKind::Record));
    describe(builder);
}

} // namespace engine

#define ENGINE_REGISTER_(Kind, Type, Name)                                                                   \
    static void Describe##Type(::engine::TypeBuilder<Type>& type);                                           \
    [[maybe_unused]] static const bool kRegistered##Type = (::engine::TypeRegistry::Register##Kind<Type>(Name, &Describe##Type), true); \
    static void Describe##Type([[maybe_unused]] ::engine::TypeBuilder<Type>& type)

// Registers a type next to its class, with its fields in the body:
//     ENGINE_COMPONENT(Rotator) { type.Field("speed", &Rotator::speed); }
#define ENGINE_COMPONENT(Type) ENGINE_REGISTER_(Component, Type, #Type)
#define ENGINE_ASSET(Type) ENGINE_REGISTER_(Asset, Type, #Type)
#define ENGINE_RECORD(Type) ENGINE_REGISTER_(Record, Type, #Type)
