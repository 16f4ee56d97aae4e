/*
 * Walks a parsed JSON document strictly, so that a record is either read whole or refused with one
 * error saying where the text went wrong. ReadDocument parses the text and hands the callback a
 * root reader; Member and Element step down from it, and the Read and Expect checks test the value
 * each reader stands on. Readers are light views: each points at its JSON value, its parent reader
 * and one State shared by the whole read. A failed check returns false and leaves its output
 * untouched.
 */
#include "engine/records/JsonRecordReader.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "engine/data/JsonText.h"
#include "engine/data/LoadContext.h"

namespace engine {

// Lives on ReadDocument's stack and is reached by pointer from every reader, so a failure deep in
// the tree is seen at the top.
struct JsonRecordReader::State {
    std::optional<JsonReadError> error;
};

namespace {

const nlohmann::json& Json(const void* value) { return *static_cast<const nlohmann::json*>(value); }

std::string_view KindName(const nlohmann::json& value)
{
    switch (value.type()) {
    case nlohmann::json::value_t::null: return "null";
    case nlohmann::json::value_t::object: return "an object";
    case nlohmann::json::value_t::array: return "an array";
    case nlohmann::json::value_t::string: return "a text";
    case nlohmann::json::value_t::boolean: return "true or false";
    case nlohmann::json::value_t::number_integer:
    case nlohmann::json::value_t::number_unsigned: return "a whole number";
    case nlohmann::json::value_t::number_float: return "a number with a fraction";
    default: return "an unknown value";
    }
}

// An empty text counts as blank too, since all_of holds for an empty range.
bool IsBlank(std::string_view text)
{
    return std::all_of(text.begin(), text.end(), [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; });
}

} // namespace

// Built only on failure, by recursing up to the root, so the parents must still be alive. For
// example "cellsData", then "cellsData[2]", then "cellsData[2].buildingData".
std::string JsonRecordReader::Path() const
{
    if (parent_ == nullptr)
        return {};
    std::string path = parent_->Path();
    if (!member_.empty())
        return path.empty() ? std::string(member_) : fmt::format("{}.{}", path, member_);
    return fmt::format("{}[{}]", path, index_);
}

bool JsonRecordReader::Fail(JsonReadErrorKind kind, std::string_view problem) const
{
    // The first error wins: later failures while the callers unwind must not replace the cause.
    if (state_->error)
        return false;
    const std::string path = Path();
    const std::string where = path.empty() ? std::string("the document") : fmt::format("member '{}'", path);
    state_->error = JsonReadError{kind, path, fmt::format("{} {}", where, problem)};
    return false;
}

bool JsonRecordReader::ReadInteger(std::int64_t& value, std::int64_t min, std::int64_t max) const
{
    const nlohmann::json& json = Json(value_);
    // Tested first because is_number_integer is true for unsigned values as well, and one above
    // the signed 64-bit range would wrap negative if fetched as int64. Only max is compared here,
    // which relies on min being zero or less and max not negative.
    if (json.is_number_unsigned()) {
        const auto number = json.get<std::uint64_t>();
        if (number > static_cast<std::uint64_t>(max))
            return Fail(JsonReadErrorKind::OutOfRange, fmt::format("is {}, above the largest value {}", number, max));
        value = static_cast<std::int64_t>(number);
        return true;
    }
    // 3.0 is refused as well: the parser stores it as a float, whatever its value.
    if (!json.is_number_integer())
        return Fail(JsonReadErrorKind::WrongKind, fmt::format("is {}, expected a whole number", KindName(json)));
    const auto number = json.get<std::int64_t>();
    if (number < min || number > max)
        return Fail(JsonReadErrorKind::OutOfRange, fmt::format("is {}, outside {}..{}", number, min, max));
    value = number;
    return true;
}

bool JsonRecordReader::ReadFloat(double& value, double limit) const
{
    const nlohmann::json& json = Json(value_);
    if (!json.is_number())
        return Fail(JsonReadErrorKind::WrongKind, fmt::format("is {}, expected a number", KindName(json)));
    const auto number = json.get<double>();
    // With a float's largest value as limit, 1e39 is refused here instead of failing to fit when
    // narrowed.
    if (!std::isfinite(number) || std::fabs(number) > limit)
        return Fail(JsonReadErrorKind::OutOfRange, fmt::format("is {}, too large for its field", DescribeJson(json)));
    value = number;
    return true;
}

bool JsonRecordReader::ReadBool(bool& value) const
{
    const nlohmann::json& json = Json(value_);
    if (!json.is_boolean())
        return Fail(JsonReadErrorKind::WrongKind, fmt::format("is {}, expected true or false", KindName(json)));
    value = json.get<bool>();
    return true;
}

bool JsonRecordReader::ReadString(std::string& value) const
{
    const nlohmann::json& json = Json(value_);
    if (!json.is_string())
        return Fail(JsonReadErrorKind::WrongKind, fmt::format("is {}, expected a text", KindName(json)));
    value = json.get<std::string>();
    return true;
}

bool JsonRecordReader::ReadObjectReference() const
{
    const nlohmann::json& json = Json(value_);
    const auto id = json.is_object() ? json.find("instanceID") : json.end();
    if (!json.is_object() || id == json.end() || !id->is_number_integer())
        return Fail(JsonReadErrorKind::WrongKind, fmt::format("is {}, expected an object reference {{\"instanceID\": n}}", KindName(json)));
    return true;
}

bool JsonRecordReader::ExpectObject() const
{
    const nlohmann::json& json = Json(value_);
    if (!json.is_object())
        return Fail(JsonReadErrorKind::WrongKind, fmt::format("is {}, expected an object", KindName(json)));
    return true;
}

std::optional<JsonRecordReader> JsonRecordReader::Member(std::string_view name) const
{
    const nlohmann::json& json = Json(value_);
    // On a value that is not an object, find gives end(), which would be reported as a missing
    // member; ExpectObject first gives the truer WrongKind.
    const auto found = json.find(name);
    if (found == json.end()) {
        Fail(JsonReadErrorKind::MissingMember, fmt::format("has no member '{}'", name));
        return std::nullopt;
    }
    // The child keeps a view of the name and a pointer to this reader, so both must outlive it.
    return JsonRecordReader(&*found, this, name, 0, state_);
}

bool JsonRecordReader::ExpectArray(std::size_t& count) const
{
    const nlohmann::json& json = Json(value_);
    if (!json.is_array())
        return Fail(JsonReadErrorKind::WrongKind, fmt::format("is {}, expected an array", KindName(json)));
    count = json.size();
    return true;
}

JsonRecordReader JsonRecordReader::Element(std::size_t index) const
{
    // The index is not checked here: it must be below the count from ExpectArray.
    return JsonRecordReader(&Json(value_)[index], this, {}, index, state_);
}

std::optional<JsonReadError> JsonRecordReader::ReadDocument(std::string_view text, std::size_t sizeLimit,
                                                            const std::function<bool(const JsonRecordReader&)>& read)
{
    if (IsBlank(text))
        return JsonReadError{JsonReadErrorKind::NoDocument, {}, "the text is empty"};
    // Checked before parsing, so an oversized text costs no parse; a text of exactly sizeLimit
    // bytes passes.
    if (text.size() > sizeLimit)
        return JsonReadError{JsonReadErrorKind::TooLarge, {}, fmt::format("the text is {} bytes, over the limit of {}", text.size(), sizeLimit)};
    nlohmann::json document;
    try {
        document = ParseJson(text, "saved record");
    } catch (const LoadError& e) {
        return JsonReadError{JsonReadErrorKind::NotADocument, {}, fmt::format("the text is not a JSON document ({})", e.what())};
    }
    // The document and state end with this call, so the callback must not keep any reader.
    State state;
    const JsonRecordReader root(&document, nullptr, {}, 0, &state);
    // A callback may return false without any check having failed; this still yields an error,
    // while one already recorded is kept.
    if (!read(root) && !state.error)
        state.error = JsonReadError{JsonReadErrorKind::WrongKind, {}, "the document could not be read"};
    return state.error;
}

} // namespace engine
