#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

namespace engine {

// The persistent store of the player's ints and texts by key. Reads come from memory; every
// write reaches the disk before the call returns (inside a Batch: when the batch ends). Main
// thread only.
//
// Open picks the file; until then (and after Close) the store lives in memory only and says so
// once in the log. A damaged file (it fails its checks, or is no database at all) is moved aside
// with its journal, never deleted, and a fresh one takes its place. A file that cannot be reached
// (a full disk, an I/O error, no permission, another program's lock) says nothing about the
// progress in it: it is left exactly as it is and the session carries on in memory. The same
// holds when the disk fails later in the session: from the first failed write on, every change is
// kept in memory only, so the file keeps the last state that reached it whole.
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

    // A key holding the other kind of value reads as absent: the default comes back. An int read
    // of a text is logged with its key, once per key until Close.
    [[nodiscard]] static std::int32_t GetInt(std::string_view key, std::int32_t defaultValue = 0);
    [[nodiscard]] static std::string GetString(std::string_view key, std::string_view defaultValue = "");
    [[nodiscard]] static bool HasKey(std::string_view key);

    // Each returns whether the change took effect (and, while IsPersistent, reached the disk).
    // A change the file refuses (a check of another program's) is logged with its key and reads
    // keep the value the file holds. A change the disk fails is logged too, and ends the file's
    // part in the session: the change and all later ones are kept in memory only.
    static bool SetInt(std::string_view key, std::int32_t value);
    static bool SetString(std::string_view key, std::string_view value);
    static bool DeleteKey(std::string_view key);
    static bool DeleteAll();

    // The changes made while a batch lives reach the disk together when the outermost batch
    // ends, or none of them does: a game ended in between finds the store as it was before. A
    // batch does not outlive the store it began on (Close drops its changes from the file).
    class Batch {
    public:
        Batch();
        ~Batch();
        Batch(const Batch&) = delete;
        Batch& operator=(const Batch&) = delete;
    };
};

} // namespace engine
