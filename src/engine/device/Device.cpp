/*
 * Hands out the data folder and an identifier kept in a file there, with both held in one shared
 * state. A lookup takes the cached identifier first, then the file's, then a freshly made one,
 * which is cached before it is written. Setting the folder drops the cached identifier, so the
 * next lookup reads from the new folder.
 */
#include "engine/device/Device.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <fstream>
#include <optional>
#include <random>
#include <system_error>

#include <fmt/format.h>
#include <unistd.h>

#include "engine/core/Log.h"
#include "engine/storage/Prefs.h"

namespace engine {

namespace {

struct DeviceState {
    std::optional<std::filesystem::path> dataDirectory;
    std::optional<std::string> identifier;
};

DeviceState& State()
{
    static DeviceState state;
    return state;
}

constexpr std::size_t kIdentifierLength = 32;

bool IsIdentifier(std::string_view text)
{
    return text.size() == kIdentifierLength &&
           std::all_of(text.begin(), text.end(), [](char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'); });
}

std::string NewIdentifier()
{
    std::array<std::uint32_t, 4> words{};
    try {
        std::random_device device;
        for (auto& word : words)
            word = device();
    } catch (const std::exception&) {
        // No entropy source: a clock- and process-seeded generator still tells installs apart.
        std::seed_seq seed{static_cast<std::uint64_t>(std::chrono::system_clock::now().time_since_epoch().count()), static_cast<std::uint64_t>(getpid())};
        std::mt19937 generator(seed);
        for (auto& word : words)
            word = generator();
    }
    // Zero padding gives each word exactly eight digits (0x1f becomes 0000001f), so the result has
    // the 32 digits that IsIdentifier demands.
    return fmt::format("{:08x}{:08x}{:08x}{:08x}", words[0], words[1], words[2], words[3]);
}

std::optional<std::string> ReadIdentifierFile(const std::filesystem::path& file)
{
    std::ifstream in(file);
    if (!in)
        return std::nullopt;
    std::string text;
    // With NUL as the delimiter the read runs past line ends, so a file with further lines fails
    // the check below instead of passing on its first line.
    std::getline(in, text, '\0');
    // WriteIdentifierFile ends the text with a newline, which has to go before the exact length
    // check.
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r'))
        text.pop_back();
    if (IsIdentifier(text))
        return text;
    Log::Warning("Device identifier file {} holds no identifier; a new one replaces it", file.string());
    return std::nullopt;
}

// Written beside the target and renamed over it, so a crash never leaves half an identifier.
void WriteIdentifierFile(const std::filesystem::path& file, const std::string& identifier)
{
    std::error_code error;
    std::filesystem::create_directories(file.parent_path(), error);
    const std::filesystem::path temporary = file.string() + ".tmp";
    {
        // The inner scope closes the stream before the rename, so the file is complete and no
        // longer open when it takes its final name.
        std::ofstream out(temporary, std::ios::trunc);
        out << identifier << '\n';
        if (!out.flush()) {
            Log::Error("Device identifier not kept: {} cannot be written; it changes at the next launch", temporary.string());
            return;
        }
    }
    std::filesystem::rename(temporary, file, error);
    if (error)
        Log::Error("Device identifier not kept: {} cannot be renamed to {}: {}", temporary.string(), file.string(), error.message());
}

} // namespace

void Device::SetDataDirectory(std::filesystem::path directory)
{
    DeviceState& state = State();
    state.dataDirectory = std::move(directory);
    // This also destroys the string that UniqueIdentifier returned by reference, so a caller must
    // not hold that reference across a change of folder.
    state.identifier.reset();
}

std::filesystem::path Device::DataDirectory()
{
    const DeviceState& state = State();
    return state.dataDirectory ? *state.dataDirectory : Prefs::DefaultDataDir();
}

const std::string& Device::UniqueIdentifier()
{
    DeviceState& state = State();
    if (state.identifier)
        return *state.identifier;
    const std::filesystem::path file = DataDirectory() / kIdentifierFileName;
    if (auto stored = ReadIdentifierFile(file)) {
        state.identifier = std::move(*stored);
        return *state.identifier;
    }
    state.identifier = NewIdentifier();
    WriteIdentifierFile(file, *state.identifier);
    return *state.identifier;
}

} // namespace engine
