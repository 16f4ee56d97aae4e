#pragma once

#include <string>
#include <string_view>

namespace engine {

// The game's texts in the player's language, from a table under content/:
//
//     NAME.json   {"localization": {"Settings.On": {"EN": "ON", "CN": "..."}, ...}}
//
// one object per key with a text per language code. Main thread only.
class Localization {
public:
    // Replaces the current table with content/NAME.json. A missing or broken file is logged
    // with its name and leaves no table (every lookup then shows its key); a single bad entry
    // is logged and skipped.
    static bool LoadTable(std::string_view tableName);
    static void Unload();

    // A language code as the table's columns name it ("EN", "CN"); "EN" until set.
    static void SetLanguage(std::string_view language);
    [[nodiscard]] static const std::string& language();

    // The key's text in the current language. Without a table, key or text for the language,
    // the key itself comes back, and the first such lookup of each key is logged.
    [[nodiscard]] static std::string Get(std::string_view key);
    [[nodiscard]] static bool HasKey(std::string_view key);
};

} // namespace engine
