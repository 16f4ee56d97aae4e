#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace engine {

// Facts about the device the game runs on. Screen size lives with Screen; the quit
// notification is Engine::Quit().
class Device {
public:
    static constexpr std::string_view kIdentifierFileName = "device-id";

    // The folder of the player's data (the one the preference store lives in). Until it is set,
    // Prefs::DefaultDataDir() is used.
    static void SetDataDirectory(std::filesystem::path directory);
    [[nodiscard]] static std::filesystem::path DataDirectory();

    // 32 lower-case hex digits (128 random bits), made on first use and kept in the data
    // directory's "device-id" file, so the same install keeps it across launches. A file that
    // holds anything else is logged and replaced; when the file cannot be written the
    // identifier still holds for this run, and the failure is logged.
    [[nodiscard]] static const std::string& UniqueIdentifier();

    // Desktop builds are never mobile.
    [[nodiscard]] static bool IsMobile() { return false; }
};

} // namespace engine
