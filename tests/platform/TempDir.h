/*
 * Gives a test its own scratch folder below the system's temp directory. The constructor empties
 * and creates it, Write fills it, and the destructor deletes it with its contents.
 */
#pragma once

#include <atomic>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include <unistd.h>

namespace platform::testing {

// A fresh folder per test, removed afterwards; files written into it stand for settings files.
class TempDir {
public:
    TempDir()
    {
        // The process id separates test programs running side by side and the counter separates
        // objects within one, so names end in 4711-0, 4711-1 and so on.
        static std::atomic<int> counter{0};
        path_ = std::filesystem::temp_directory_path() /
                ("spellhands-platform-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
        // A process id can come round again, so files left by an earlier run are cleared first.
        std::filesystem::remove_all(path_);
        std::filesystem::create_directories(path_);
    }
    ~TempDir()
    {
        // With an error_code the removal reports failure instead of throwing; an exception leaving
        // a destructor would end the program.
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    [[nodiscard]] const std::filesystem::path& path() const { return path_; }

    std::filesystem::path Write(const std::string& name, std::string_view text) const
    {
        const std::filesystem::path file = path_ / name;
        // The temporary stream closes at the end of this statement, so the text can be read as
        // soon as the path is returned.
        std::ofstream(file, std::ios::binary) << text;
        return file;
    }

private:
    std::filesystem::path path_;
};

} // namespace platform::testing
