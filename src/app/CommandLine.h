#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace app {

// What the player or a script asked for on the command line.
struct CommandLine {
    bool headless = false;
    bool validate = false;
    bool help = false;
    bool idle = false;
    bool verbose = false;
    std::optional<std::string> scene;
    std::optional<int> frames;
    std::optional<int> autoplayLevels;
    std::optional<int> levelTimeLimit;
    std::optional<std::string> dataDir;
    std::optional<std::string> contentDir;
    std::optional<std::string> remoteConfig;
    std::optional<std::string> screenshot;
    bool screenshotAfterWin = false;
    bool screenshotAtHint = false;
    bool screenshotInShop = false;
    bool screenshotAtGunProgress = false;
    std::optional<std::uint32_t> seed;
    // Frames a second in the window; 0 runs as fast as it can. Unset: the game's target.
    std::optional<int> fps;
    // The window opens with the inspector shown (F1 shows and hides it).
    bool inspector = false;
};

// Parses the arguments; on a mistake returns nothing and fills `error`.
[[nodiscard]] std::optional<CommandLine> ParseCommandLine(const std::vector<std::string>& arguments, std::string& error);
[[nodiscard]] const char* Usage();

} // namespace app
