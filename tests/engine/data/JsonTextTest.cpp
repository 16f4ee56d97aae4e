#include <gtest/gtest.h>

#include <string>

#include "engine/data/JsonText.h"
#include "engine/data/LoadContext.h"

namespace engine::testing {
namespace {

std::string Nested(int depth) { return std::string(static_cast<std::size_t>(depth), '[') + std::string(static_cast<std::size_t>(depth), ']'); }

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
    EXPECT_EQ(ErrorOf(Nested(kMaxJsonDepth)), "") << "the limit itself is allowed";
}

TEST(JsonText, AnEndlessSourceIsRefusedAtTheLimitAndAMissingFileIsNamed)
{
    EXPECT_THROW((void)ReadTextFile("/dev/zero", "zeros", 1024), LoadError);
    try {
        (void)ReadTextFile("/no/such/file.json", "settings.json");
        FAIL();
    } catch (const LoadError& e) {
        EXPECT_STREQ(e.what(), "settings.json: file not found");
    }
}

TEST(JsonText, AnOutsideValueIsDescribedByItsKindAndAShortPrefix)
{
    EXPECT_EQ(DescribeJson(nlohmann::json::parse(R"({"a": 1, "b": 2})")), "an object of 2 keys");
    EXPECT_EQ(DescribeJson(nlohmann::json("short")), "the text \"short\"");
    const std::string description = DescribeJson(nlohmann::json(std::string(10'000'000, 'x')));
    EXPECT_LT(description.size(), 100u);
    EXPECT_NE(description.find("10000000 characters"), std::string::npos);
}

} // namespace
} // namespace engine::testing
