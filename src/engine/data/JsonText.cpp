#include "engine/data/JsonText.h"

#include <fstream>

#include <fmt/format.h>

#include "engine/data/LoadContext.h"

namespace engine {

namespace {

constexpr std::size_t kDescribedPrefix = 40;

} // namespace

std::string ShortText(std::string_view text)
{
    if (text.size() <= kDescribedPrefix)
        return std::string(text);
    return std::string(text.substr(0, kDescribedPrefix)) + "...";
}

std::string ReadTextFile(const std::filesystem::path& file, std::string_view label, std::size_t maxBytes)
{
    std::error_code error;
    if (!std::filesystem::exists(file, error))
        throw LoadError(fmt::format("{}: file not found", label));
    if (std::filesystem::is_directory(file, error))
        throw LoadError(fmt::format("{}: is a folder, not a file", label));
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

nlohmann::json ParseJson(std::string_view text, std::string_view label)
{
    // The parser itself keeps its nesting on a heap stack; the limit is for everything that
    // walks the value afterwards.
    const auto limitDepth = [](int depth, nlohmann::json::parse_event_t event, nlohmann::json&) {
        if ((event == nlohmann::json::parse_event_t::object_start || event == nlohmann::json::parse_event_t::array_start) && depth >= kMaxJsonDepth)
            throw LoadError(fmt::format("nested deeper than {} levels", kMaxJsonDepth));
        return true;
    };
    try {
        return nlohmann::json::parse(text.begin(), text.end(), limitDepth);
    } catch (const nlohmann::json::exception& e) {
        throw LoadError(fmt::format("{}: not valid JSON: {}", label, e.what()));
    } catch (const LoadError& e) {
        throw LoadError(fmt::format("{}: not valid JSON: {}", label, e.what()));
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
        if (text.size() <= kDescribedPrefix)
            return fmt::format("the text \"{}\"", text);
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
