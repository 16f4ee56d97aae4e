#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace game {

// The localised text of `key` with every "[Number]" in it replaced by `number`. The translation
// is plain text, never a format pattern, so a stray brace in it is shown as it is; a text
// without "[Number]" comes back unchanged. A missing key shows the key (logged once by the table).
[[nodiscard]] std::string LocalizedNumberText(std::string_view key, std::int64_t number);

// The same replacement on a text already looked up.
[[nodiscard]] std::string ReplaceNumber(std::string text, std::int64_t number);

} // namespace game
