/*
 * Checks the device identifier: made on first use, stored in a file under the data directory and
 * read back later. The identifier and its directory are process-wide state, so the fixture gives
 * each test an empty scratch folder and moves the directory setting away afterwards. Setting the
 * directory again, even to the same path, stands for a new launch. The recent log shows whether a
 * problem was reported.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <string>
#include <unistd.h>

#include "engine/core/Log.h"
#include "engine/device/Device.h"

namespace engine {
namespace {

class DeviceIdentifier : public ::testing::Test {
protected:
    void SetUp() override
    {
        Log::ClearRecent();
        // The process id keeps two runs at the same time out of each other's folder; clearing it
        // first removes what an aborted run with the same id left behind.
        root_ = std::filesystem::temp_directory_path() / ("spellhands-device-" + std::to_string(getpid()));
        std::filesystem::remove_all(root_);
        std::filesystem::create_directories(root_);
    }
    void TearDown() override
    {
        // Moves the process-wide setting off the folder the test used before that folder is
        // deleted.
        Device::SetDataDirectory(root_ / "unused");
        std::filesystem::remove_all(root_);
    }

    // Gives the first line without its newline, so a trailing newline in the file does not matter.
    // A file that cannot be opened gives an empty string.
    static std::string FileText(const std::filesystem::path& file)
    {
        std::ifstream in(file);
        std::string text;
        std::getline(in, text);
        return text;
    }

    std::filesystem::path root_;
};

// regex_match must cover the whole text: exactly 32 lowercase hex digits, with nothing before or
// after.
bool LooksLikeAnIdentifier(const std::string& text) { return std::regex_match(text, std::regex("[0-9a-f]{32}")); }

TEST_F(DeviceIdentifier, IsMadeOnceAndKeptInTheDataDirectoryAcrossLaunches)
{
    // The folder is not created here, so the identifier file can appear in it only if the engine
    // makes the folder.
    const auto data = root_ / "player";
    Device::SetDataDirectory(data);
    const std::string first = Device::UniqueIdentifier();
    EXPECT_TRUE(LooksLikeAnIdentifier(first)) << first;
    EXPECT_EQ(Device::UniqueIdentifier(), first);
    EXPECT_EQ(FileText(data / Device::kIdentifierFileName), first);

    // A new launch reads the kept identifier back.
    Device::SetDataDirectory(data);
    EXPECT_EQ(Device::UniqueIdentifier(), first);

    // Another install makes its own.
    Device::SetDataDirectory(root_ / "other");
    EXPECT_NE(Device::UniqueIdentifier(), first);
    EXPECT_TRUE(Log::Recent().empty());
}

TEST_F(DeviceIdentifier, AFileThatHoldsNoIdentifierIsLoggedAndReplaced)
{
    // The near misses matter most: the right length in capitals, and 33 valid digits instead of
    // 32.
    for (const char* content : {"", "not-an-id\n", "0123456789ABCDEF0123456789ABCDEF", "0123456789abcdef0123456789abcdef0", "\xff\xfe\x00\x01"}) {
        Log::ClearRecent();
        const auto data = root_ / "corrupt";
        std::filesystem::create_directories(data);
        // The temporary stream closes at the end of the statement, so the content is on disk
        // before the identifier is asked for.
        std::ofstream(data / Device::kIdentifierFileName, std::ios::trunc) << content;
        Device::SetDataDirectory(data);
        const std::string made = Device::UniqueIdentifier();
        EXPECT_TRUE(LooksLikeAnIdentifier(made)) << made;
        EXPECT_TRUE(Log::Contains(LogType::Warning, (data / Device::kIdentifierFileName).string())) << "'" << content << "'";
        EXPECT_EQ(FileText(data / Device::kIdentifierFileName), made);
    }
}

TEST_F(DeviceIdentifier, AnUnwritableDataDirectoryStillGivesOneIdentifierForTheRun)
{
    std::ofstream(root_ / "a-file") << "x";
    // The parent is a regular file, so no directory can be made below it. Unlike a permission bit,
    // this also stops a run as root.
    Device::SetDataDirectory(root_ / "a-file" / "data");
    const std::string made = Device::UniqueIdentifier();
    EXPECT_TRUE(LooksLikeAnIdentifier(made));
    // With no file to read back, an equal answer means the identifier is held in memory.
    EXPECT_EQ(Device::UniqueIdentifier(), made);
    EXPECT_TRUE(Log::Contains(LogType::Error, "Device identifier not kept"));
}

} // namespace
} // namespace engine
