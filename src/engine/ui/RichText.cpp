/*
 * Takes colour tags out of text and turns colour values into Color. Scan walks the text once,
 * keeps a stack of the open colours and hands each shown byte and each line break to its
 * callbacks. ParseRichText builds runs from these and StripRichText plain text, so with markup on
 * both agree on what counts as a tag. A tag that ReadOpenTag or ParseColor refuses is passed on as
 * ordinary text.
 */
#include "engine/ui/RichText.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <utility>

namespace engine {

namespace {

constexpr std::string_view kOpen = "<color=";
constexpr std::string_view kClose = "</color>";

struct NamedColor {
    std::string_view name;
    unsigned rgb;
};

// Colours are packed as 0xRRGGBB. The array size must match the number of entries: a spare one
// would have an empty name, which an empty value would match in ParseColor.
constexpr std::array<NamedColor, 23> kNamedColors{{
    {"aqua", 0x00ffff},   {"black", 0x000000},    {"blue", 0x0000ff},    {"brown", 0xa52a2a}, {"cyan", 0x00ffff},   {"darkblue", 0x0000a0},
    {"fuchsia", 0xff00ff}, {"green", 0x008000},   {"grey", 0x808080},    {"gray", 0x808080},  {"lightblue", 0xadd8e6}, {"lime", 0x00ff00},
    {"magenta", 0xff00ff}, {"maroon", 0x800000},  {"navy", 0x000080},    {"olive", 0x808000}, {"orange", 0xffa500}, {"purple", 0x800080},
    {"red", 0xff0000},    {"silver", 0xc0c0c0},   {"teal", 0x008080},    {"white", 0xffffff}, {"yellow", 0xffff00},
}};

bool EqualIgnoringCase(std::string_view a, std::string_view b)
{
    if (a.size() != b.size())
        return false;
    // The casts are needed because std::tolower is undefined for negative char values, such as the
    // bytes of non-ASCII text.
    for (std::size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

// `at` must not lie past the end of the text, or the unsigned subtraction wraps around.
bool StartsWithIgnoringCase(std::string_view text, std::size_t at, std::string_view prefix)
{
    return text.size() - at >= prefix.size() && EqualIgnoringCase(text.substr(at, prefix.size()), prefix);
}

// Returns -1 for anything that is not a hexadecimal digit.
int HexDigit(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    const int lower = std::tolower(static_cast<unsigned char>(c));
    return lower >= 'a' && lower <= 'f' ? lower - 'a' + 10 : -1;
}

std::optional<Color> ParseHex(std::string_view digits)
{
    const std::size_t n = digits.size();
    if (n != 3 && n != 4 && n != 6 && n != 8)
        return std::nullopt;
    const bool shortForm = n <= 4;
    // Alpha stays 1 when only three components are given.
    std::array<float, 4> parts{0, 0, 0, 1};
    const std::size_t count = shortForm ? n : n / 2;
    for (std::size_t i = 0; i < count; ++i) {
        int value;
        if (shortForm) {
            const int digit = HexDigit(digits[i]);
            if (digit < 0)
                return std::nullopt;
            // Repeats the digit, so #f80 equals #ff8800: f gives 15 * 17 = 255 and 8 gives 136,
            // which is 0x88.
            value = digit * 17;
        } else {
            const int high = HexDigit(digits[2 * i]);
            const int low = HexDigit(digits[2 * i + 1]);
            if (high < 0 || low < 0)
                return std::nullopt;
            value = high * 16 + low;
        }
        parts[i] = static_cast<float>(value) / 255.0f;
    }
    return Color{parts[0], parts[1], parts[2], parts[3]};
}

// The longest colour value a tag can hold ("'#rrggbbaa'" and the colour names are far shorter):
// the search for the closing '>' stops there, so a text full of unclosed tags is read in linear
// time.
constexpr std::size_t kLongestTagValue = 32;

// A colour tag starting at `at`: its colour and its length, or nothing when it is not one.
std::optional<std::pair<Color, std::size_t>> ReadOpenTag(std::string_view text, std::size_t at)
{
    if (!StartsWithIgnoringCase(text, at, kOpen))
        return std::nullopt;
    const std::size_t valueStart = at + kOpen.size();
    // The cut leaves room for the longest value plus its '>'. It starts at 0, so `end` is still a
    // position in the whole text.
    const std::size_t end = text.substr(0, std::min(text.size(), valueStart + kLongestTagValue + 1)).find('>', valueStart);
    if (end == std::string_view::npos)
        return std::nullopt;
    std::string_view value = text.substr(valueStart, end - valueStart);
    // The quotes must match, and the length check keeps a lone quote from serving as both ends.
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front())
        value = value.substr(1, value.size() - 2);
    const std::optional<Color> color = ParseColor(value);
    if (!color)
        return std::nullopt;
    // The length runs from '<' through '>': for "<color=red>" at 0, `end` is 10 and the length 11.
    return std::pair{*color, end + 1 - at};
}

// Walks the text, calling onCharacter(c, colour) for every character shown and onLineBreak()
// for every line break, with the markup taken out when `markup` is set.
template <typename OnCharacter, typename OnLineBreak>
void Scan(std::string_view text, Color baseColor, bool markup, OnCharacter onCharacter, OnLineBreak onLineBreak)
{
    // The innermost open colour is last; when the stack is empty the base colour applies.
    std::vector<Color> open;
    std::size_t at = 0;
    while (at < text.size()) {
        if (markup && text[at] == '<') {
            if (const auto tag = ReadOpenTag(text, at)) {
                open.push_back(tag->first);
                at += tag->second;
                continue;
            }
            // With nothing open, a closing tag falls through and is shown as text.
            if (!open.empty() && StartsWithIgnoringCase(text, at, kClose)) {
                open.pop_back();
                at += kClose.size();
                continue;
            }
        }
        if (text[at] == '\n')
            onLineBreak();
        else
            onCharacter(text[at], open.empty() ? baseColor : open.back());
        // The walk goes byte by byte. This is fine for UTF-8, where '<' and '\n' never occur
        // inside a longer character, so all bytes of one character get the same colour.
        ++at;
    }
}

} // namespace

std::optional<Color> ParseColor(std::string_view value)
{
    if (!value.empty() && value.front() == '#')
        return ParseHex(value.substr(1));
    // For orange, 0xffa500, the shifts give 255, 165 and 0, divided by 255; names are always
    // opaque.
    for (const NamedColor& named : kNamedColors)
        if (EqualIgnoringCase(named.name, value))
            return Color{static_cast<float>((named.rgb >> 16) & 0xff) / 255.0f, static_cast<float>((named.rgb >> 8) & 0xff) / 255.0f,
                         static_cast<float>(named.rgb & 0xff) / 255.0f, 1.0f};
    return std::nullopt;
}

std::vector<TextRun> ParseRichText(std::string_view text, Color baseColor, bool markup)
{
    std::vector<TextRun> runs;
    int line = 0;
    Scan(
        text, baseColor, markup,
        [&](char c, Color color) {
            if (runs.empty() || !(runs.back().color == color) || runs.back().line != line)
                runs.push_back(TextRun{{}, color, line});
            runs.back().text.push_back(c);
        },
        [&] { ++line; });
    return runs;
}

std::string StripRichText(std::string_view text)
{
    std::string plain;
    // The colour passed here has no effect, as the callback ignores it.
    Scan(
        text, Color::white, true, [&](char c, Color) { plain.push_back(c); }, [&] { plain.push_back('\n'); });
    return plain;
}

} // namespace engine
