#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/CommandLine.h"

namespace app {
namespace {

struct Rejected {
    std::vector<std::string> arguments;
    std::string errorNames; // the error names the option and the value given
};

// Every value the run would take silently and use wrongly is a usage error naming the option.
TEST(CommandLineTest, RejectsValuesThatMeanNothingOrSomethingElse)
{
    const std::vector<Rejected> cases = {
        // An empty folder or file is the working directory, or the shipped default.
        {{"--data-dir", ""}, "--data-dir"},
        {{"--content", ""}, "--content"},
        {{"--remote-config", ""}, "--remote-config"},
        {{"--scene", ""}, "--scene"},
        {{"--screenshot", "", "--frames", "1"}, "--screenshot"},
        // Zero where it runs nothing, or counts every level as hung.
        {{"--headless", "--autoplay", "1", "--level-time-limit", "0"}, "'0'"},
        {{"--headless", "--autoplay", "0"}, "'0'"},
        {{"--headless", "--frames", "0"}, "'0'"},
        {{"--screenshot", "shot.png", "--frames", "0"}, "'0'"},
        // A choice of the bot's picture without the bot or without a picture.
        {{"--screenshot", "shot.png", "--frames", "5", "--screenshot-after-win"}, "--screenshot-after-win"},
        {{"--autoplay", "1", "--screenshot-after-win"}, "--screenshot-after-win"},
        {{"--screenshot", "shot.png", "--frames", "5", "--screenshot-at-hint"}, "--screenshot-at-hint"},
        {{"--autoplay", "1", "--screenshot-at-hint"}, "--screenshot-at-hint"},
        {{"--autoplay", "2", "--screenshot-in-shop"}, "--screenshot-in-shop"},
        {{"--autoplay", "2", "--screenshot", "shot.png", "--screenshot-after-win", "--screenshot-in-shop"}, "--screenshot-in-shop"},
        // Negatives, including one that wraps to a large unsigned seed.
        {{"--headless", "--frames", "-1"}, "'-1'"},
        {{"--headless", "--autoplay", "-3"}, "'-3'"},
        {{"--headless", "--autoplay", "1", "--level-time-limit", "-60"}, "'-60'"},
        {{"--seed", "-1"}, "'-1'"},
        // Past the type's range.
        {{"--seed", "4294967296"}, "'4294967296'"},
        {{"--headless", "--frames", "2147483648"}, "'2147483648'"},
        {{"--headless", "--autoplay", "99999999999999999999"}, "'99999999999999999999'"},
        // Anything that is not plain digits.
        {{"--headless", "--autoplay", "5x"}, "'5x'"},
        {{"--seed", "7 "}, "'7 '"},
        {{"--seed", " 7"}, "' 7'"},
        {{"--seed", "+7"}, "'+7'"},
        {{"--seed", "0x10"}, "'0x10'"},
        {{"--headless", "--frames", "1e3"}, "'1e3'"},
        {{"--headless", "--autoplay", "1", "--level-time-limit", "1.5"}, "'1.5'"},
        {{"--seed", ""}, "''"},
        // A frame rate for a run that has no window to pace.
        {{"--headless", "--fps", "30"}, "--fps"},
        {{"--fps", "-1"}, "'-1'"},
        // A missing value.
        {{"--seed"}, "--seed needs a value"},
        {{"--data-dir"}, "--data-dir needs a value"},
    };
    for (const Rejected& rejected : cases) {
        std::string shown;
        for (const std::string& argument : rejected.arguments)
            shown += "[" + argument + "] ";
        std::string error;
        EXPECT_FALSE(ParseCommandLine(rejected.arguments, error).has_value()) << shown;
        EXPECT_NE(error.find(rejected.errorNames), std::string::npos) << shown << "gave: " << error;
    }
}

TEST(CommandLineTest, NamesTheOptionAndItsRangeInANumberError)
{
    std::string error;
    ASSERT_FALSE(ParseCommandLine({"--headless", "--autoplay", "3", "--level-time-limit", "0"}, error));
    EXPECT_EQ(error, "--level-time-limit needs a whole number from 1 to 2147483647, not '0'");
    ASSERT_FALSE(ParseCommandLine({"--seed", "-1"}, error));
    EXPECT_EQ(error, "--seed needs a whole number from 0 to 4294967295, not '-1'");
}

TEST(CommandLineTest, TakesTheSmallestAndLargestValuesThatMeanSomething)
{
    std::string error;
    const auto smallest = ParseCommandLine({"--headless", "--autoplay", "1", "--level-time-limit", "1", "--seed", "0",
                                            "--data-dir", "d", "--remote-config", "r.json"},
                                           error);
    ASSERT_TRUE(smallest.has_value()) << error;
    EXPECT_EQ(smallest->autoplayLevels, 1);
    EXPECT_EQ(smallest->levelTimeLimit, 1);
    EXPECT_EQ(smallest->seed, 0u);
    EXPECT_EQ(smallest->dataDir, "d");
    EXPECT_EQ(smallest->remoteConfig, "r.json");

    const auto largest = ParseCommandLine({"--headless", "--frames", "2147483647", "--seed", "4294967295"}, error);
    ASSERT_TRUE(largest.has_value()) << error;
    EXPECT_EQ(largest->frames, 2147483647);
    EXPECT_EQ(largest->seed, 4294967295u);
}

TEST(CommandLineTest, ReadsTheWindowsFrameRateAndTheVerboseConsole)
{
    std::string error;
    const auto plain = ParseCommandLine({}, error);
    ASSERT_TRUE(plain.has_value()) << error;
    EXPECT_FALSE(plain->fps.has_value());
    EXPECT_FALSE(plain->verbose);

    const auto unpaced = ParseCommandLine({"--fps", "0", "--verbose"}, error);
    ASSERT_TRUE(unpaced.has_value()) << error;
    EXPECT_EQ(unpaced->fps, 0);
    EXPECT_TRUE(unpaced->verbose);

    const auto verboseHeadless = ParseCommandLine({"--headless", "--verbose"}, error);
    ASSERT_TRUE(verboseHeadless.has_value()) << error;
    EXPECT_TRUE(verboseHeadless->verbose);
}

} // namespace
} // namespace app
