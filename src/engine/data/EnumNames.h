#pragma once

#include <array>
#include <string_view>
#include <utility>

namespace engine {

// Member names of an enumeration, for data files and text. Specialise next to the enumeration:
//     ENGINE_ENUM_NAMES(GunType, {{GunType::FireGun, "FireGun"}, ...});
template <typename E>
struct EnumNames;

template <typename E>
[[nodiscard]] std::string_view EnumName(E value)
{
    for (const auto& [member, name] : EnumNames<E>::kMembers)
        if (member == value)
            return name;
    return {};
}

} // namespace engine

#define ENGINE_ENUM_NAMES(Enum, ...)                                                                    \
    template <>                                                                                          \
    struct engine::EnumNames<Enum> {                                                                     \
        static constexpr std::string_view kTypeName = #Enum;                                             \
        static constexpr auto kMembers = std::to_array<std::pair<Enum, std::string_view>>(__VA_ARGS__); \
    }
