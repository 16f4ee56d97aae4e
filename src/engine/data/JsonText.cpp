#include "engine/data/JsonText.h"

#include <algorithm>
#include <fstream>

#include <fmt/format.h>

#include "engine/data/LoadContext.h"

namespace engine {

namespace {

// The library's messages quote the offending token whole; a 900 KB number would make one log
// line of 900 KB.
constexpr std::size_t kLongestMessage = 200;

// Control characters are shown escaped, so that an outside text can never start a log line of
// its own.
std::string Printable(std::string_view text)
{
    std::string shown;
    for (const char c : text) {
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f)
            shown += fmt::format("\\x{:02x}", static_cast<unsigned char>(c));
        else
            shown += c;
    }
    return shown;
}

} // namespace

std::string ShortText(std::string_view text, std::size_t limit)
{
    // The limit holds for what is shown, escapes included.
    std::string shown = Printable(text.substr(0, limit));
    if (shown.size() <= limit && text.size() <= limit)
        return shown;
    shown.resize(std::min(shown.size(), limit));
    return shown + "...";
}

std::string ReadTextFile(const std::filesystem::path& file, std::string_view label, std::size_t maxBytes)
{
    std::error_code error;
    const std::filesystem::file_status status = std::filesystem::status(file, error);
    if (!std::filesystem::exists(status))
        throw LoadError(fmt::format("{}: file not found", label));
    if (std::filesystem::is_directory(status))
        throw LoadError(fmt::format("{}: is a folder, not a file", label));
    // A pipe or a device may never end, or never answer at all.
    if (!std::filesystem::is_regular_file(status))
        throw LoadError(fmt::format("{}: is not a regular file", label));
    std::ifstream in(file, std::ios::binary);
    if (!in)
        throw LoadError(fmt::format("{}: file cannot be read", label));
    // Read one byte past the limit, so that an endless source is told from a file of exactly
    // the limit without reading it all.
    std::string text;
    char buffer[64 * 1024];
    while (in && text.size() <= maxBytes) {
        in.read(buffer, sizeof buffer);
        text.append(buffer, static_cast<std::size_t>(in.gcount()));
    }
    if (text.size() > maxBytes)
        throw LoadError(fmt::format("{}: file is over the limit of {} bytes", label, maxBytes));
    if (in.bad())
        throw LoadError(fmt::format("{}: file cannot be read", label));
    return text;
}

namespace {

// A first reading of the text that only counts nesting and stops past the limit. The library's
// own parser keeps its nesting on a heap stack; the limit is for everything that walks the value
// afterwards. (Its parser with a callback would do this in one pass, but it rescans the parent at
// the end of every object, which makes a wide array of objects quadratic.)
class NestingLimit {
public:
    using Json = nlohmann::json;

    [[nodiscard]] bool tooDeep() const { return tooDeep_; }

    bool start_object(std::size_t) { return Enter(); }
    bool start_array(std::size_t) { return Enter(); }
    bool end_object() { return Leave(); }
    bool end_array() { return Leave(); }
    bool key(Json::string_t&) { return true; }
    bool null() { return true; }
    bool boolean(bool) { return true; }
    bool number_integer(Json::number_integer_t) { return true; }
    bool number_unsigned(Json::number_unsigned_t) { return true; }
    bool number_float(Json::number_float_t, const Json::string_t&) { return true; }
    bool string(Json::string_t&) { return true; }
    bool binary(Json::binary_t&) { return true; }
    // The full parse that follows reports the fault.
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) { return false; }

private:
    bool Enter()
    {
        tooDeep_ = ++depth_ > kMaxJsonDepth;
        return !tooDeep_;
    }
    bool Leave()
    {
        --depth_;
        return true;
    }

    int depth_ = 0;
    bool tooDeep_ = false;
};

} // namespace

nlohmann::json ParseJson(std::string_view text, std::string_view label)
{
    NestingLimit nesting;
    (void)nlohmann::json::sax_parse(text.begin(), text.end(), &nesting);
    if (nesting.tooDeep())
        throw LoadError(fmt::format("{}: not valid JSON: nested deeper than {} levels", label, kMaxJsonDepth));
    try {
        return nlohmann::json::parse(text.begin(), text.end());
    } catch (const nlohmann::json::exception& e) {
        throw LoadError(fmt::format("{}: not valid JSON: {}", label, ShortText(e.what(), kLongestMessage)));
    }
}

nlohmann::json ReadJsonFile(const std::filesystem::path& file, std::string_view label, std::size_t maxBytes)
{
    return ParseJson(ReadTextFile(file, label, maxBytes), label);
}

std::string DescribeJson(const nlohmann::json& value)
{
    switch (value.type()) {
    case nlohmann::json::value_t::null:
        return "null";
    case nlohmann::json::value_t::boolean:
        return value.get<bool>() ? "true" : "false";
    case nlohmann::json::value_t::number_integer:
    case nlohmann::json::value_t::number_unsigned:
    case nlohmann::json::value_t::number_float:
        return fmt::format("the number {}", value.dump());
    case nlohmann::json::value_t::string: {
        const std::string& text = value.get_ref<const std::string&>();
        if (text.size() <= kShortTextLimit)
            return fmt::format("the text \"{}\"", ShortText(text));
        return fmt::format("a text \"{}\" of {} characters", ShortText(text), text.size());
    }
    case nlohmann::json::value_t::array:
        return fmt::format("an array of {} items", value.size());
    case nlohmann::json::value_t::object:
        return fmt::format("an object of {} keys", value.size());
    case nlohmann::json::value_t::binary:
    case nlohmann::json::value_t::discarded:
        break;
    }
    return "a value of no JSON kind";
}

} // namespace engine
