#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string_view>

// What every fuzz target shares: a scratch folder for inputs that readers take as files and a way
// to fail on a broken contract so that libFuzzer keeps the input. Linking it also mutes the
// game's console log, which would print every bad input's complaint and slow the run down;
// SPELLHANDS_FUZZ_LOG=1 keeps it, to follow one reproduced input.
namespace fuzz {

// The input as the bytes of a text; no terminator, no encoding check.
[[nodiscard]] inline std::string_view AsText(const std::uint8_t* data, std::size_t size)
{
    return {reinterpret_cast<const char*>(data), size};
}

// A folder for this process alone, on a memory file system when the machine has one (most
// targets write every input to a file), removed when the process ends, crash or not.
[[nodiscard]] const std::filesystem::path& ScratchFolder();

// Replaces the file with exactly these bytes; a failure to write aborts, since the run would
// then fuzz nothing.
void WriteFile(const std::filesystem::path& file, std::string_view bytes);

// Opened first thing in every target: when the input is done it drops the log lines the input
// left in the game's buffer of recent lines. Kept, they would look to libFuzzer like memory the
// input never freed, and every input would pay for a full leak scan.
class InputScope {
public:
    InputScope() = default;
    ~InputScope();
    InputScope(const InputScope&) = delete;
    InputScope& operator=(const InputScope&) = delete;
};

// A contract the reader documents did not hold: says which and aborts.
[[noreturn]] void Broken(std::string_view contract);
inline void Require(bool holds, std::string_view contract)
{
    if (!holds)
        Broken(contract);
}

} // namespace fuzz
