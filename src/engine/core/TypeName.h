#pragma once

#include <string>
#include <string_view>
#include <typeinfo>

namespace engine {

// A class's full name with namespaces ("game::GameConstants") and its short name ("GameConstants"),
// as error messages print them.
[[nodiscard]] std::string FullTypeName(const std::type_info& type);
[[nodiscard]] std::string ShortTypeName(const std::type_info& type);

template <typename T>
[[nodiscard]] std::string FullTypeName() { return FullTypeName(typeid(T)); }
template <typename T>
[[nodiscard]] std::string ShortTypeName() { return ShortTypeName(typeid(T)); }

} // namespace engine
