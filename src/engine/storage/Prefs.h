#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

namespace engine {

// The persistent store of the player's ints and texts by key. Reads come from memory; every
// write reaches the disk before the call returns. Main thread only.
//
// Open picks the file; until then (and after Close) the store lives in memory only and says so
// once in the log. A file that cannot be used is moved aside, never deleted, and a fresh one
// takes its place; when not even that works the session carries on in memory.
class Prefs {
public:
    static constexpr std::string_view kFileName = "prefs.db";

    // Creates the parent folders. Returns false when the store could only be set up in memory.
    // Values set before Open are dropped in favour of the file's.
    static bool Open(const std::filesystem::path& databaseFile);
    static void Close();
    // $XDG_DATA_HOME/spellhands, else $HOME/.local/share/spellhands, else ./spellhands.
    [[nodiscard]] static std::filesystem::path DefaultDataDir();
    // True while writes go to a file.
    [[nodiscard]] static bool IsPersistent();

    // A key holding the other kind of value reads as absent: the default comes back.
    [[nodiscard]] static std::int32_t GetInt(std::string_view key, std::int32_t defaultValue = 0);
    [[nodiscard]] static std::string GetString(std::string_view key, std::string_view defaultValue = "");
    [[nodiscard]] static bool HasKey(std::string_view key);

    // Each returns whether the change took effect (and, while IsPersistent, reached the disk).
    // A write the file refuses is logged with its key and reads keep the value the file holds.
    static bool SetInt(std::string_view key, std::int32_t value);
    static bool SetString(std::string_view key, std::string_view value);
    static bool DeleteKey(std::string_view key);
    static bool DeleteAll();
};

} // namespace engine
