#pragma once

#include <cstddef>
#include <filesystem>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace engine {
class LoadContext;
}

namespace platform {

// Reads one object of a stand-in's settings file. A missing key keeps the value given; a value of
// the wrong kind or out of range is logged with the file and the key path and keeps it too; keys
// nobody asked for are logged by Finish (most often a typing slip).
class SettingsReader {
public:
    // A settings file is a few hundred bytes written by hand; anything near this is not one, and
    // is refused before it costs the start its memory.
    static constexpr std::size_t kMaxFileBytes = 1024u * 1024u;

    // The document of `file`, or nothing (logged) when it is missing, unreadable, over
    // kMaxFileBytes or not JSON (a syntax error, a number beyond a double, nesting too deep).
    [[nodiscard]] static std::optional<nlohmann::json> ReadFile(const std::filesystem::path& file, std::string_view what);

    // `object` must outlive the reader. A non-object is logged and reads as empty.
    SettingsReader(const nlohmann::json& object, std::string file, std::string path);

    void Bool(std::string_view key, bool& value);
    void Int(std::string_view key, int& value, int min, int max);
    void Number(std::string_view key, double& value, double min, double max);
    // A sub-object, read by its own reader; nothing when absent or not an object (logged).
    [[nodiscard]] std::optional<SettingsReader> Object(std::string_view key);
    // The raw value under `key`, marked as known.
    [[nodiscard]] const nlohmann::json* Raw(std::string_view key);

    void Finish() const;

    // For `spellhands --validate`: runs `read` over a content file and fails the file with the
    // first complaint it logs, since the readers themselves log and carry on.
    static void ValidateWith(const std::function<void()>& read, engine::LoadContext& context);

    [[nodiscard]] const std::string& file() const { return file_; }
    [[nodiscard]] std::string KeyPath(std::string_view key) const;

    // A key from outside as a log line shows it: quoted, or described when it is too long to
    // print whole.
    [[nodiscard]] static std::string ShownKey(std::string_view key);

private:
    const nlohmann::json* Find(std::string_view key);

    const nlohmann::json* object_;
    std::string file_;
    std::string path_;
    std::set<std::string, std::less<>> known_;
};

} // namespace platform
