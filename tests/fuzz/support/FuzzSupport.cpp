/*
 * Gives a fuzz process a scratch folder named after its process id, writes inputs to files and
 * aborts when a contract breaks. The folder is made on the first request, after those of ended
 * processes are cleared, and its path is shared with the handler that removes it at exit or
 * sanitizer death.
 */
#include "support/FuzzSupport.h"

#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <system_error>

#include <sanitizer/common_interface_defs.h>

#include "engine/core/Log.h"

namespace fuzz {

namespace {

namespace fs = std::filesystem;

constexpr std::string_view kFolderPrefix = "spellhands-fuzz-";

// libFuzzer ends a process that crashed without running exit handlers, so each start clears the
// folders of processes that are gone.
void RemoveFoldersOfEndedProcesses(const fs::path& base)
{
    std::error_code error;
    for (const fs::directory_entry& entry : fs::directory_iterator(base, error)) {
        const std::string name = entry.path().filename().string();
        if (!name.starts_with(kFolderPrefix))
            continue;
        const long pid = std::strtol(name.c_str() + kFolderPrefix.size(), nullptr, 10);
        // Signal 0 only asks whether the process exists, and ESRCH alone means it is gone; a
        // refusal for lack of rights leaves the folder in place. Names without a number parse to 0
        // and are skipped.
        if (pid > 0 && ::kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH)
            fs::remove_all(entry.path(), error);
    }
}

fs::path MakeScratchFolder()
{
    std::error_code error;
    const fs::path memory = "/dev/shm";
    const fs::path base = fs::is_directory(memory, error) && ::access(memory.c_str(), W_OK) == 0 ? memory : fs::temp_directory_path();
    RemoveFoldersOfEndedProcesses(base);
    fs::path folder = base / (std::string(kFolderPrefix) + std::to_string(::getpid()));
    // A reused process id can match a crashed run's folder, which the sweep spared because that id
    // is alive again.
    fs::remove_all(folder, error);
    fs::create_directories(folder, error);
    if (error)
        Broken("cannot create the scratch folder " + folder.string() + ": " + error.message());
    return folder;
}

fs::path& Folder()
{
    static fs::path folder;
    return folder;
}

// At exit, and when a sanitizer ends the process.
void RemoveScratchFolder()
{
    std::error_code error;
    if (!Folder().empty())
        fs::remove_all(Folder(), error);
}

} // namespace

const fs::path& ScratchFolder()
{
    static const bool made = [] {
        // Setting Folder() first constructs its static path before the exit handler is registered,
        // so at exit the handler runs before the path is destroyed.
        Folder() = MakeScratchFolder();
        std::atexit(RemoveScratchFolder);
        __sanitizer_set_death_callback(RemoveScratchFolder);
        return true;
    }();
    (void)made;
    return Folder();
}

InputScope::~InputScope() { engine::Log::ClearRecent(); }

void WriteFile(const fs::path& file, std::string_view bytes)
{
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // Closing flushes the buffer, so a write that fails only then still shows in the stream's
    // state.
    out.close();
    if (!out)
        Broken("cannot write the input to " + file.string());
}

void Broken(std::string_view contract)
{
    std::fprintf(stderr, "\n==fuzz== contract broken: %.*s\n", static_cast<int>(contract.size()), contract.data());
    std::abort();
}

} // namespace fuzz

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    const char* keep = std::getenv("SPELLHANDS_FUZZ_LOG");
    engine::Log::SetConsoleEcho(keep != nullptr && std::string_view(keep) == "1");
    return 0;
}
