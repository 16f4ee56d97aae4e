#pragma once

#include <charconv>
#include <optional>
#include <string>
#include <type_traits>

#include <fmt/format.h>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <nlohmann/json.hpp>

#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/data/EnumNames.h"
#include "engine/data/LoadContext.h"
#include "engine/math/Math.h"

namespace engine {

// A field's current value as tools show it (the inspector). `plain` is the value in the form a
// content file writes it, for the plain kinds (truth values, numbers, texts, vectors, colours,
// rotations as Euler degrees, enumeration members), so that it can be loaded back; a reference
// gives the object it points at instead (null when unset or gone); lists and records give neither.
struct FieldValue {
    std::optional<nlohmann::json> plain;
    bool reference = false;
    const Object* referent = nullptr;
};

namespace detail {
// A float as the shortest decimal that reads back to it: 0.1f shows as 0.1, not as the double
// 0.10000000149011612 it widens to.
inline double FileNumber(float value)
{
    const std::string shortest = fmt::format("{}", value);
    double number = value;
    std::from_chars(shortest.data(), shortest.data() + shortest.size(), number);
    return number;
}

template <typename M>
struct IsRef : std::false_type {};
template <typename T>
struct IsRef<Ref<T>> : std::true_type {};
} // namespace detail

template <typename M>
[[nodiscard]] FieldValue ReadFieldValue(const M& field)
{
    if constexpr (std::is_same_v<M, float>) {
        return {nlohmann::json(detail::FileNumber(field))};
    } else if constexpr (std::is_arithmetic_v<M> || std::is_same_v<M, std::string>) {
        return {nlohmann::json(field)};
    } else if constexpr (std::is_enum_v<M>) {
        return {nlohmann::json(std::string(EnumName(field)))};
    } else if constexpr (std::is_same_v<M, Color>) {
        return {nlohmann::json::array({detail::FileNumber(field.r), detail::FileNumber(field.g), detail::FileNumber(field.b), detail::FileNumber(field.a)})};
    } else if constexpr (std::is_same_v<M, glm::quat>) {
        return ReadFieldValue(EulerAngles(field));
    } else if constexpr (std::is_same_v<M, glm::vec2> || std::is_same_v<M, glm::vec3> || std::is_same_v<M, glm::vec4>) {
        nlohmann::json parts = nlohmann::json::array();
        for (glm::length_t i = 0; i < M::length(); ++i)
            parts.push_back(detail::FileNumber(field[i]));
        return {std::move(parts)};
    } else if constexpr (detail::IsRef<M>::value) {
        return {std::nullopt, true, field.Get() != nullptr ? LoadContext::OwnerObject(field.Get()) : nullptr};
    } else {
        return {};
    }
}

} // namespace engine
