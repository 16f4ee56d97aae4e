/*
 * Checks how colour markup turns into runs, first by calling the parser on a table of texts, then
 * by stripping tags, and last through the Text component. A run holds a piece of text, its colour
 * and its line counted from zero. The component tests place their elements with UiFixture and
 * share the static UiAssets lookup, which TextTest clears after each test.
 */
#include <gtest/gtest.h>

#include "UiFixture.h"
#include "engine/core/Log.h"
#include "engine/ui/RichText.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiAssets.h"

namespace engine {
// Lives in the namespace of TextRun because GoogleTest finds PrintTo by argument-dependent lookup.
// A failed comparison then lists the text, line and colour of each run.
void PrintTo(const TextRun& run, std::ostream* out)
{
    *out << "{\"" << run.text << "\" line " << run.line << " rgba(" << run.color.r << "," << run.color.g << "," << run.color.b << "," << run.color.a << ")}";
}
} // namespace engine

namespace engine::testing {
namespace {

constexpr Color kBase = Color::white;
constexpr Color kRed{1, 0, 0, 1};
constexpr Color kGreen{0, 128.0f / 255.0f, 0, 1}; // the named green is the darker web green
constexpr Color kBlue{0, 0, 1, 1};

struct Case {
    const char* text;
    std::vector<TextRun> runs;

    // Names a case by its markup in test output, where GoogleTest would otherwise dump the bytes
    // of the struct.
    friend void PrintTo(const Case& c, std::ostream* out) { *out << '"' << c.text << '"'; }
};

class RichTextTest : public ::testing::TestWithParam<Case> {};

TEST_P(RichTextTest, MarkupBecomesColouredRunsByLine)
{
    // The whole vector is compared, so an extra empty run or one run split in two fails as surely
    // as a wrong colour.
    EXPECT_EQ(ParseRichText(GetParam().text, kBase), GetParam().runs) << GetParam().text;
}

INSTANTIATE_TEST_SUITE_P(
    Markup, RichTextTest,
    ::testing::Values(
        Case{"plain text", {{"plain text", kBase, 0}}},
        Case{"a<color=green>b</color>c", {{"a", kBase, 0}, {"b", kGreen, 0}, {"c", kBase, 0}}},
        Case{"<color=#FF0000>red</color>", {{"red", kRed, 0}}},
        Case{"<color=#f00>x</color>", {{"x", kRed, 0}}},
        Case{"<color=#0000ff80>x</color>", {{"x", {0, 0, 1, 128.0f / 255.0f}, 0}}},
        Case{"<color=\"red\">q</color>", {{"q", kRed, 0}}},
        Case{"<COLOR=Red>x</color>", {{"x", kRed, 0}}},
        Case{"<color=red>a<color=blue>b</color>c</color>", {{"a", kRed, 0}, {"b", kBlue, 0}, {"c", kRed, 0}}},
        Case{"one\ntwo", {{"one", kBase, 0}, {"two", kBase, 1}}},
        Case{"<color=red>a\nb</color>\n\nc", {{"a", kRed, 0}, {"b", kRed, 1}, {"c", kBase, 3}}},
        Case{"<color=red>unclosed", {{"unclosed", kRed, 0}}},
        Case{"<color=banana>x</color>", {{"<color=banana>x</color>", kBase, 0}}},
        Case{"stray</color> <b>bold</b>", {{"stray</color> <b>bold</b>", kBase, 0}}},
        Case{"<color=#12345>x", {{"<color=#12345>x", kBase, 0}}},
        Case{"<color=red", {{"<color=red", kBase, 0}}},
        Case{"<color=red></color>", {}},
        // A tag's value is short: one whose '>' lies far beyond it is text, however it ends.
        Case{"<color=                                red>x", {{"<color=                                red>x", kBase, 0}}},
        Case{"<color=<color=red>x", {{"<color=", kBase, 0}, {"x", kRed, 0}}}));

TEST(RichTextStrip, StrippingKeepsTheShownTextAndItsLineBreaks)
{
    // Runs leave newlines out, but stripping has to keep them, the one at the very end included.
    EXPECT_EQ(StripRichText("Switch config\n<color=green>Current</color> config is set manually\n"),
              "Switch config\nCurrent config is set manually\n");
    EXPECT_EQ(StripRichText("<color=banana>x</color>"), "<color=banana>x</color>");
}

class TextTest : public UiFixture {
protected:
    void TearDown() override
    {
        // The lookup is static and would otherwise outlive the test that installed it and answer
        // for the next one.
        UiAssets::SetLookup(nullptr);
        UiFixture::TearDown();
    }
};

TEST_F(TextTest, TextOutsideMarkupTakesTheElementsColourAndPlainTextKeepsItsTags)
{
    GameObject& canvas = MakeCanvas("Canvas");
    Text& price = MakeElement("Price", canvas, {0, 0}, {200, 50}).AddComponent<Text>();
    price.SetText("<color=green>150</color> coins");
    // The colour is set after the text, so runs that were already parsed with the old colour must
    // still come out red outside the tag.
    price.SetColor(kRed);
    ASSERT_EQ(price.runs().size(), 2u);
    EXPECT_EQ(price.runs()[1], (TextRun{" coins", kRed, 0}));
    EXPECT_EQ(price.shownText(), "150 coins");

    price.SetRichText(false);
    ASSERT_EQ(price.runs().size(), 1u);
    EXPECT_EQ(price.runs()[0].text, "<color=green>150</color> coins");
    EXPECT_EQ(price.shownText(), "<color=green>150</color> coins");
}

TEST_F(TextTest, AMissingFontIsLoggedWithTheObjectAndTheDefaultFontIsUsed)
{
    // Stands in for the asset folder: one font exists, and any other name or kind is reported as
    // missing.
    UiAssets::SetLookup([](UiAssetKind kind, const std::string& name) { return kind == UiAssetKind::Font && name == "fonts/Main.ttf"; });
    GameObject& canvas = MakeCanvas("Canvas");
    GameObject& holder = MakeElement("Label", canvas, {0, 0}, {200, 50});
    Text& label = holder.AddComponent<Text>();
    label.SetFont("fonts/Main.ttf");
    EXPECT_EQ(label.drawFont(), "fonts/Main.ttf");
    label.SetFont("fonts/Gone.ttf");
    EXPECT_EQ(label.drawFont(), "");
    EXPECT_TRUE(Log::Contains(LogType::Error, "Text on 'Label': font 'fonts/Gone.ttf' does not exist"));
    // A size of 0 is raised to 1, the smallest size this test expects.
    label.SetFontSize(0);
    EXPECT_EQ(label.fontSize(), 1);
}

} // namespace
} // namespace engine::testing
