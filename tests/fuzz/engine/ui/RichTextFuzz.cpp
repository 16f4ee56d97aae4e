// Rich text: the input is the text of a UI element (content and translations), split into
// coloured runs with and without markup, and stripped of its tags.
//
// Contracts, as ParseRichText and StripRichText promise: runs are never empty and never hold a
// line break; neighbouring runs of one line differ in colour; the runs are the stripped text; line
// breaks are kept; without markup the runs are the text itself, in the base colour.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/ui/RichText.h"
#include "support/FuzzSupport.h"

namespace {

const engine::Color kBase{0.25f, 0.5f, 0.75f, 1.0f};

// The runs laid back out as text, one line break per line they skip.
std::string Joined(const std::vector<engine::TextRun>& runs)
{
    std::string text;
    int line = 0;
    for (const engine::TextRun& run : runs) {
        text.append(static_cast<std::size_t>(run.line - line), '\n');
        line = run.line;
        text += run.text;
    }
    return text;
}

std::string WithoutTrailingBreaks(std::string text)
{
    while (!text.empty() && text.back() == '\n')
        text.pop_back();
    return text;
}

void RequireWellFormed(const std::vector<engine::TextRun>& runs)
{
    for (std::size_t i = 0; i < runs.size(); ++i) {
        fuzz::Require(!runs[i].text.empty(), "a run is never empty");
        fuzz::Require(runs[i].text.find('\n') == std::string::npos, "a run never holds a line break");
        if (i == 0)
            continue;
        fuzz::Require(runs[i].line >= runs[i - 1].line, "runs come in line order");
        fuzz::Require(runs[i].line != runs[i - 1].line || !(runs[i].color == runs[i - 1].color), "neighbouring runs of one colour are merged");
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const fuzz::InputScope scope;
    const std::string_view text = fuzz::AsText(data, size);
    const auto breaks = std::count(text.begin(), text.end(), '\n');

    const std::vector<engine::TextRun> rich = engine::ParseRichText(text, kBase, true);
    const std::string stripped = engine::StripRichText(text);
    RequireWellFormed(rich);
    fuzz::Require(std::count(stripped.begin(), stripped.end(), '\n') == breaks, "stripping keeps every line break");
    fuzz::Require(Joined(rich) == WithoutTrailingBreaks(stripped), "the runs hold the stripped text");

    const std::vector<engine::TextRun> plain = engine::ParseRichText(text, kBase, false);
    RequireWellFormed(plain);
    fuzz::Require(plain.size() <= static_cast<std::size_t>(breaks) + 1, "plain text is one run a line");
    fuzz::Require(std::all_of(plain.begin(), plain.end(), [](const engine::TextRun& run) { return run.color == kBase; }), "plain text is in the base colour");
    fuzz::Require(Joined(plain) == WithoutTrailingBreaks(std::string(text)), "plain runs hold the text itself");

    (void)engine::ParseColor(text);
    return 0;
}
