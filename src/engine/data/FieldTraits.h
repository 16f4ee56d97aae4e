/*
 * Turns JSON values into typed C++ fields and carries those fields over when an object is cloned,
 * with the conversion picked at compile time from the field's type. Load tests the value's JSON
 * kind and, for numbers, its range, reports faults through the LoadContext, then writes the field;
 * containers hand their elements to the element type's own traits inside an index scope. Copy is
 * plain assignment for simple values, while records, vectors and references pass the CloneMap
 * along. A reference is filled in two stages, by a callback that Load leaves with the context, so
 * a loaded field must stay at its address until that callback has run.
 */
#pragma once

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include <fmt/format.h>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <nlohmann/json.hpp>

#include "engine/core/Ref.h"
#include "engine/core/TypeName.h"
#include "engine/data/CloneMap.h"
#include "engine/data/EnumNames.h"
#include "engine/data/JsonText.h"
#include "engine/data/LoadContext.h"
#include "engine/math/Math.h"

namespace engine {

class GameObject;

// How a field of type M is read from JSON and copied when its object is instantiated.
// Unknown class types are read as registered records.
template <typename M, typename Enable = void>
struct FieldTraits {
    // The field goes on as a type id and an untyped address, so M itself needs no specialisation
    // here; the context finds the reader at run time.
    static void Load(M& field, const nlohmann::json& value, LoadContext& context) { context.LoadRecord(typeid(M), &field, value); }
    static void Copy(M& target, const M& source, const CloneMap& map)
    {
        // The assignment has to come first: after CopyRecord it would overwrite whatever that call
        // had written to the target with the source's values.
        target = source;
        LoadContext::CopyRecord(typeid(M), &target, &source, map);
    }
};

// The integer traits exclude bool, so it needs its own; 0 and 1 are refused here rather than
// converted.
template <>
struct FieldTraits<bool> {
    static void Load(bool& field, const nlohmann::json& value, LoadContext& context)
    {
        if (!value.is_boolean())
            context.Fail("expected true or false");
        field = value.get<bool>();
    }
    static void Copy(bool& target, const bool& source, const CloneMap&) { target = source; }
};

// Whole numbers only, and only those the field's type holds: 2.5 or 4294967296 for an int is a
// load error, never a rounded or wrapped value.
template <typename M>
struct FieldTraits<M, std::enable_if_t<std::is_integral_v<M> && !std::is_same_v<M, bool>>> {
    static void Load(M& field, const nlohmann::json& value, LoadContext& context)
    {
        // The test is on how the number was parsed, not on its value: 2.0 is held as a
        // floating-point number and fails just as 2.5 does.
        if (!value.is_number_integer())
            context.Fail(value.is_number() ? fmt::format("expected a whole number, not {}", DescribeJson(value)) : std::string("expected a whole number"));
        // Non-negative numbers are parsed as unsigned, so that the whole 64-bit range reads.
        const bool fits = value.is_number_unsigned() ? std::in_range<M>(value.get<std::uint64_t>()) : std::in_range<M>(value.get<std::int64_t>());
        // For a std::uint8_t field, 300 fails from the unsigned branch and -1 from the signed one.
        // The unary plus promotes 8-bit limits to int, so the message shows 0 and 255 instead of
        // characters.
        if (!fits)
            context.Fail(fmt::format("{} is out of range: expected a whole number from {} to {}", DescribeJson(value), +std::numeric_limits<M>::min(),
                                     +std::numeric_limits<M>::max()));
        field = value.is_number_unsigned() ? static_cast<M>(value.get<std::uint64_t>()) : static_cast<M>(value.get<std::int64_t>());
    }
    static void Copy(M& target, const M& source, const CloneMap&) { target = source; }
};

// Any number the field's type holds; one too large for it (1e39 for a float) is a load error,
// never infinity.
template <typename M>
struct FieldTraits<M, std::enable_if_t<std::is_floating_point_v<M>>> {
    static void Load(M& field, const nlohmann::json& value, LoadContext& context)
    {
        if (!value.is_number())
            context.Fail("expected a number");
        const auto number = value.get<double>();
        // The comparison is made in double, before narrowing, because converting a double beyond
        // the float range is undefined behaviour. Numbers within range may still be rounded to the
        // nearest M.
        if (!std::isfinite(number) || std::fabs(number) > static_cast<double>(std::numeric_limits<M>::max()))
            context.Fail(fmt::format("{} is out of range: expected a number of at most {} either side of 0", DescribeJson(value), std::numeric_limits<M>::max()));
        field = static_cast<M>(number);
    }
    static void Copy(M& target, const M& source, const CloneMap&) { target = source; }
};

template <>
struct FieldTraits<std::string> {
    static void Load(std::string& field, const nlohmann::json& value, LoadContext& context)
    {
        if (!value.is_string())
            context.Fail("expected a text");
        field = value.get<std::string>();
    }
    static void Copy(std::string& target, const std::string& source, const CloneMap&) { target = source; }
};

template <glm::length_t N>
struct FieldTraits<glm::vec<N, float, glm::defaultp>> {
    using V = glm::vec<N, float, glm::defaultp>;
    static void Load(V& field, const nlohmann::json& value, LoadContext& context)
    {
        if (!value.is_array() || value.size() != static_cast<std::size_t>(N))
            context.Fail(fmt::format("expected an array of {} numbers", N));
        for (glm::length_t i = 0; i < N; ++i) {
            const nlohmann::json& part = value[static_cast<std::size_t>(i)];
            // Tested before the index is entered, so a wrong kind is reported for the whole array
            // with its expected length, while a range fault from the float loader is raised inside
            // the element's scope.
            if (!part.is_number())
                context.Fail(fmt::format("expected an array of {} numbers", N));
            const auto scope = context.Enter(static_cast<std::size_t>(i));
            FieldTraits<float>::Load(field[i], part, context);
        }
    }
    static void Copy(V& target, const V& source, const CloneMap&) { target = source; }
};

// A colour is written as [r, g, b] (opaque) or [r, g, b, a], components in [0, 1].
template <>
struct FieldTraits<Color> {
    static void Load(Color& field, const nlohmann::json& value, LoadContext& context)
    {
        if (!value.is_array() || (value.size() != 3 && value.size() != 4))
            context.Fail("expected a colour [r, g, b] or [r, g, b, a]");
        // The fourth part starts at 1, so [1, 0.5, 0] becomes Color{1, 0.5, 0, 1}; a fourth
        // element, when given, replaces it.
        float parts[4] = {0.0f, 0.0f, 0.0f, 1.0f};
        for (std::size_t i = 0; i < value.size(); ++i) {
            if (!value[i].is_number())
                context.Fail("expected a colour [r, g, b] or [r, g, b, a]");
            const auto scope = context.Enter(i);
            FieldTraits<float>::Load(parts[i], value[i], context);
        }
        field = Color{parts[0], parts[1], parts[2], parts[3]};
    }
    static void Copy(Color& target, const Color& source, const CloneMap&) { target = source; }
};

// A rotation is written as Euler angles in degrees [x, y, z].
template <>
struct FieldTraits<glm::quat> {
    static void Load(glm::quat& field, const nlohmann::json& value, LoadContext& context)
    {
        // Reading through a vec3 means exactly three numbers are accepted, so a four-number
        // quaternion fails. Copy takes the finished quaternion and never goes back through angles.
        glm::vec3 euler{};
        FieldTraits<glm::vec3>::Load(euler, value, context);
        field = Euler(euler);
    }
    static void Copy(glm::quat& target, const glm::quat& source, const CloneMap&) { target = source; }
};

template <typename E>
struct FieldTraits<E, std::enable_if_t<std::is_enum_v<E>>> {
    // E needs an ENGINE_ENUM_NAMES entry to compile here. Names must match exactly, including
    // case, and numeric values are refused.
    static void Load(E& field, const nlohmann::json& value, LoadContext& context)
    {
        if (!value.is_string())
            context.Fail(fmt::format("expected a member name of {}", EnumNames<E>::kTypeName));
        const std::string name = value.get<std::string>();
        for (const auto& [member, memberName] : EnumNames<E>::kMembers)
            if (memberName == name) {
                field = member;
                return;
            }
        // Reached only when no name matched; joins the member names in their declared order for
        // the message.
        std::string known;
        for (const auto& entry : EnumNames<E>::kMembers)
            known += (known.empty() ? "" : ", ") + std::string(entry.second);
        context.Fail(fmt::format("'{}' is not a member of {} ({})", ShortText(name), EnumNames<E>::kTypeName, known));
    }
    static void Copy(E& target, const E& source, const CloneMap&) { target = source; }
};

template <typename X>
struct FieldTraits<std::vector<X>> {
    static void Load(std::vector<X>& field, const nlohmann::json& value, LoadContext& context)
    {
        if (!value.is_array())
            context.Fail("expected an array");
        // Sized once: references inside elements are resolved later by address.
        field.clear();
        // Clearing first makes every element start from its default; resize alone would keep old
        // elements, and keys absent from the JSON could then leave earlier values showing through.
        field.resize(value.size());
        for (std::size_t i = 0; i < value.size(); ++i) {
            const auto scope = context.Enter(i);
            FieldTraits<X>::Load(field[i], value[i], context);
        }
    }
    // Copies element by element instead of assigning the vector, so that references inside the
    // elements are remapped too. An X of bool won't compile, since std::vector<bool> elements do
    // not bind to bool&.
    static void Copy(std::vector<X>& target, const std::vector<X>& source, const CloneMap& map)
    {
        target.resize(source.size());
        for (std::size_t i = 0; i < source.size(); ++i)
            FieldTraits<X>::Copy(target[i], source[i], map);
    }
};

// A reference to an object or component of the same file: {"ref": "id"} or {"ref": "id/Child"}.
template <typename T>
struct FieldTraits<Ref<T>> {
    static void Load(Ref<T>& field, const nlohmann::json& value, LoadContext& context)
    {
        // Emptied before anything else, so null yields an empty reference and an old target never
        // lingers while the new one is pending.
        field = Ref<T>();
        if (value.is_null())
            return;
        if (!value.is_object() || !value.contains("ref") || !value["ref"].is_string())
            context.Fail("expected {\"ref\": \"id\"} or null");
        // The callback captures the field by address, not by value. It returns false when the
        // object found is not a T, which leaves the reference empty and lets the context know.
        context.DeferReference(value["ref"].get<std::string>(), typeid(T), [&field](Object* object) -> bool {
            T* resolved = LoadContext::As<T>(object);
            field = Ref<T>(resolved);
            return resolved != nullptr;
        });
    }
    static void Copy(Ref<T>& target, const Ref<T>& source, const CloneMap& map)
    {
        T* original = source.Get();
        if (original == nullptr) {
            target = Ref<T>();
            return;
        }
        // The map works on Object pointers, so the T is turned into its owner object, mapped, and
        // cast back to T. Plain assignment would leave the clone pointing at the source's object.
        target = Ref<T>(LoadContext::As<T>(map.Map(LoadContext::OwnerObject(original))));
    }
};

} // namespace engine
