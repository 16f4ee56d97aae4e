/*
 * Checks the gate through which JSON text and files enter the engine: parsing, reading a file and
 * describing a value for a message. Failures must surface as load errors that name the file, and
 * messages must stay short however large the input is. One helper builds nested arrays to probe
 * the depth limit and another turns a parse into its error text.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include <sys/stat.h>
#include <unistd.h>

#include "engine/data/JsonText.h"
#include "engine/data/LoadContext.h"

namespace engine::testing {
namespace {

// Depth 2 gives "[[]]". The result is valid JSON at depths of 1 and more, so a refusal can come
// from the depth alone.
std::string Nested(int depth) { return std::string(static_cast<std::size_t>(depth), '[') + std::string(static_cast<std::size_t>(depth), ']'); }

// Empty means the text parsed. An exception of another type is not caught here and fails the test,
// which is how a library exception slipping through would show.
std::string ErrorOf(std::string_view text)
{
    try {
        (void)ParseJson(text, "file.json");
    } catch (const LoadError& e) {
        return e.what();
    }
    return "";
}

TEST(JsonText, EveryFaultTheLibraryFindsIsALoadErrorNamingTheFile)
{
    // The library reports these faults through different exception types: 1e309 is valid syntax
    // but exceeds the largest double, about 1.8e308. Nested(kMaxJsonDepth + 1) pairs with the
    // check of the limit itself below to pin the exact boundary.
    const struct {
        const char* what;
        std::string text;
    } cases[] = {
        {"syntax", R"({"a": )"},
        {"a number too large for a double", R"({"a": 1e309})"},
        {"bad encoding", "\"\xff\xfe\""},
        {"nesting far past the limit", Nested(10000)},
        {"nesting one past the limit", Nested(kMaxJsonDepth + 1)},
    };
    for (const auto& c : cases) {
        const std::string error = ErrorOf(c.text);
        EXPECT_EQ(error.rfind("file.json: not valid JSON: ", 0), 0u) << c.what << ": " << error;
    }
    EXPECT_NE(ErrorOf(Nested(10000)).find("nested deeper than"), std::string::npos);
    EXPECT_LT(ErrorOf("[" + std::string(900'000, '1') + "x]").size(), 400u) << "the library quotes the whole token";
    EXPECT_EQ(ErrorOf(Nested(kMaxJsonDepth)), "") << "the limit itself is allowed";
}

TEST(JsonText, OnlyARegularFileIsReadAndAMissingFileIsNamed)
{
    // /dev/zero is a character device that never reaches an end of file.
    EXPECT_THROW((void)ReadTextFile("/dev/zero", "zeros", 1024), LoadError);
    // The process id keeps runs at the same time apart, since mkfifo fails when the path already
    // exists.
    const std::filesystem::path fifo = std::filesystem::temp_directory_path() / ("json-text-fifo-" + std::to_string(::getpid()));
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    EXPECT_THROW((void)ReadTextFile(fifo, "pipe"), LoadError) << "a pipe nobody writes to would block the start";
    std::filesystem::remove(fifo);
    try {
        (void)ReadTextFile("/no/such/file.json", "settings.json");
        // Reached when nothing was thrown; without it a silent success would pass.
        FAIL();
    } catch (const LoadError& e) {
        EXPECT_STREQ(e.what(), "settings.json: file not found");
    }
}

TEST(JsonText, AnOutsideValueIsDescribedByItsKindAndAShortPrefix)
{
    EXPECT_EQ(DescribeJson(nlohmann::json::parse(R"({"a": 1, "b": 2})")), "an object of 2 keys");
    EXPECT_EQ(DescribeJson(nlohmann::json("short")), "the text \"short\"");
    EXPECT_EQ(DescribeJson(nlohmann::json("a\nb")), "the text \"a\\x0ab\"") << "no outside text starts a log line of its own";
    // Written as \x7f, each character takes four, so 39 of them would need 156. A limit that
    // counted characters before escaping would let the description pass 100.
    EXPECT_LT(DescribeJson(nlohmann::json(std::string(39, '\x7f'))).size(), 100u) << "escapes count against the limit";
    const std::string description = DescribeJson(nlohmann::json(std::string(10'000'000, 'x')));
    EXPECT_LT(description.size(), 100u);
    EXPECT_NE(description.find("10000000 characters"), std::string::npos);
}

} // namespace
} // namespace engine::testing
