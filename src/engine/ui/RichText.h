#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Math.h"

namespace engine {

// A stretch of text drawn in one colour on one line.
struct TextRun {
    std::string text;
    Color color;
    int line = 0;

    friend bool operator==(const TextRun&, const TextRun&) = default;
};

// Splits text into coloured runs. Line breaks ("\n") start new lines (a run never holds one;
// empty lines simply have no runs). With `markup`, <color=VALUE>...</color> colours what it
// encloses, nested tags inside out; VALUE is a colour name (see ParseColor) or #RGB, #RGBA,
// #RRGGBB, #RRGGBBAA, optionally in quotes. Anything that is not a well-formed colour tag (an
// unknown colour, a stray </color>, other tags) stays as text; an unclosed tag colours the rest.
// Neighbouring pieces of one colour on one line are merged.
[[nodiscard]] std::vector<TextRun> ParseRichText(std::string_view text, Color baseColor, bool markup = true);

// The text without colour tags, as ParseRichText reads it (line breaks kept).
[[nodiscard]] std::string StripRichText(std::string_view text);

// A colour by name (aqua, black, blue, brown, cyan, darkblue, fuchsia, green, grey, gray,
// lightblue, lime, magenta, maroon, navy, olive, orange, purple, red, silver, teal, white,
// yellow; any letter case) or hexadecimal (#RGB, #RGBA, #RRGGBB, #RRGGBBAA).
[[nodiscard]] std::optional<Color> ParseColor(std::string_view value);

} // namespace engine
