/*
 * Reads numbers by key from JSON and hands them out as 32-bit integers or floats. FromJson stores
 * each accepted value as a double without knowing which type a caller will ask for, so the range
 * and fraction checks wait until Int or Float reads the key. A bad entry is dropped alone and the
 * rest are kept. A value that fails a read stays stored, so repeating that read logs the error
 * again.
 */
#include "platform/publisher/RemoteValues.h"

#include <charconv>
#include <cmath>
#include <limits>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/data/JsonText.h"
#include "platform/SettingsReader.h"

namespace platform {

namespace {

// The whole text must be one finite number: "12" gives 12, but "12abc" fails because parsing stops
// before the end. from_chars ignores the locale and skips no leading spaces, so " 12" fails too.
// It does accept "inf" and "nan", which the finite check turns away.
std::optional<double> NumberFromText(const std::string& text)
{
    double number = 0;
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, number);
    if (error != std::errc() || stop != end || !std::isfinite(number))
        return std::nullopt;
    return number;
}

std::optional<double> NumberOf(const nlohmann::json& value)
{
    if (value.is_number())
        return value.get<double>();
    if (value.is_string())
        return NumberFromText(value.get_ref<const std::string&>());
    return std::nullopt;
}

} // namespace

RemoteValues RemoteValues::FromJson(const nlohmann::json& values, std::string file)
{
    RemoteValues result;
    result.file_ = std::move(file);
    if (!values.is_object()) {
        engine::Log::Error("{}: 'values' must be an object of numbers by key, not {}; no remote values", result.file_, engine::DescribeJson(values));
        return result;
    }
    for (const auto& [key, value] : values.items()) {
        const std::optional<double> number = NumberOf(value);
        if (!number) {
            engine::Log::Error("{}: remote value {} is {}, not a number; the key has no value", result.file_, SettingsReader::ShownKey(key), engine::DescribeJson(value));
            continue;
        }
        result.numbers_.emplace(key, *number);
    }
    return result;
}

void RemoteValues::Set(std::string key, double value) { numbers_.insert_or_assign(std::move(key), value); }

std::optional<std::int32_t> RemoteValues::Int(std::string_view key) const
{
    const auto it = numbers_.find(key);
    if (it == numbers_.end())
        return std::nullopt;
    const double number = it->second;
    constexpr double kMin = std::numeric_limits<std::int32_t>::min();
    constexpr double kMax = std::numeric_limits<std::int32_t>::max();
    // 30.0 passes and gives 30; 2.5 fails the floor comparison and 2147483648 exceeds kMax. Both
    // limits are exact as doubles. The test must precede the cast, since converting an
    // out-of-range double to an integer is undefined.
    if (std::floor(number) != number || number < kMin || number > kMax) {
        engine::Log::Error("{}: remote value '{}' is {}, not a 32-bit whole number; the default is used", file_, key, number);
        return std::nullopt;
    }
    return static_cast<std::int32_t>(number);
}

std::optional<float> RemoteValues::Float(std::string_view key) const
{
    const auto it = numbers_.find(key);
    if (it == numbers_.end())
        return std::nullopt;
    // A double such as 1e39 is valid in the map but exceeds the largest float, about 3.4e38, so it
    // is refused before the cast.
    if (std::abs(it->second) > std::numeric_limits<float>::max()) {
        engine::Log::Error("{}: remote value '{}' is {}, beyond the float range; the default is used", file_, key, it->second);
        return std::nullopt;
    }
    return static_cast<float>(it->second);
}

} // namespace platform
