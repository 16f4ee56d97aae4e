/*
 * Copies single values out of a parsed JSON object, leaving the caller's variable untouched unless
 * the file holds a usable one. Lookups go through Find, which also records the key, so Finish has
 * to run after the last read to tell unknown keys from known ones. A nested object gets its own
 * reader with a longer key path, and needs its own Finish. Problems go to the log instead of the
 * caller, and ValidateWith listens there to turn them into a failure.
 */
#include "platform/SettingsReader.h"

#include <cstdint>
#include <limits>
#include <system_error>

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "engine/data/JsonText.h"
#include "engine/data/LoadContext.h"

namespace platform {

namespace {

constexpr std::size_t kLongestShownKey = 64;

// Static, so the pointer a reader keeps to it stays valid however long the reader lives.
const nlohmann::json& EmptyObject()
{
    static const nlohmann::json empty = nlohmann::json::object();
    return empty;
}

// The library keeps integers above the signed 64-bit range as unsigned, so a signed read of
// 18446744073709551615 would give -1; each kind is compared in its own type.
std::optional<int> WholeNumberIn(const nlohmann::json& value, int min, int max)
{
    std::int64_t number = 0;
    if (value.is_number_unsigned()) {
        const auto positive = value.get<std::uint64_t>();
        // The upper limit is an int too, so refusing larger values here loses nothing and keeps
        // the cast below from wrapping.
        if (positive > static_cast<std::uint64_t>(std::numeric_limits<int>::max()))
            return std::nullopt;
        number = static_cast<std::int64_t>(positive);
    } else if (value.is_number_integer()) {
        number = value.get<std::int64_t>();
    } else {
        // The library stores 3.0 as a floating-point number, so it is refused even though its
        // value is whole.
        return std::nullopt;
    }
    if (number < min || number > max)
        return std::nullopt;
    return static_cast<int>(number);
}

} // namespace

std::optional<nlohmann::json> SettingsReader::ReadFile(const std::filesystem::path& file, std::string_view what)
{
    // A missing file is the one expected failure (a stand-in run without its file), so it is
    // only a warning.
    std::error_code error;
    // The overload with an error code does not throw; a path that cannot be checked counts as not
    // found.
    if (!std::filesystem::exists(file, error)) {
        engine::Log::Warning("{} '{}' not found; using defaults", what, file.string());
        return std::nullopt;
    }
    try {
        return engine::ReadJsonFile(file, fmt::format("{} '{}'", what, file.string()), kMaxFileBytes);
    } catch (const engine::LoadError& e) {
        engine::Log::Error("{}; using defaults", e.what());
        return std::nullopt;
    }
}

SettingsReader::SettingsReader(const nlohmann::json& object, std::string file, std::string path)
    : object_(&object), file_(std::move(file)), path_(std::move(path))
{
    if (!object.is_object()) {
        engine::Log::Error("{}: '{}' must be an object; using defaults", file_, path_.empty() ? "/" : path_);
        // With an empty object in place, later reads need no special case: they find nothing and
        // keep their defaults, and Finish has no keys to report.
        object_ = &EmptyObject();
    }
}

std::string SettingsReader::KeyPath(std::string_view key) const
{
    // Under the path "banner" the key "fillRate" becomes "banner.fillRate"; at the root the key
    // stands alone.
    return path_.empty() ? std::string(key) : path_ + "." + std::string(key);
}

std::string SettingsReader::ShownKey(std::string_view key)
{
    if (key.size() <= kLongestShownKey)
        return fmt::format("'{}'", key);
    return fmt::format("({})", engine::DescribeJson(nlohmann::json(key)));
}

const nlohmann::json* SettingsReader::Find(std::string_view key)
{
    // Recorded before the lookup and whether or not the key is present: known means asked for, not
    // found.
    known_.emplace(key);
    const auto it = object_->find(key);
    return it == object_->end() ? nullptr : &*it;
}

// Returns null when the key is absent. Nothing is checked or logged, so the kind of the value is
// the caller's to test.
const nlohmann::json* SettingsReader::Raw(std::string_view key) { return Find(key); }

void SettingsReader::Bool(std::string_view key, bool& value)
{
    const nlohmann::json* found = Find(key);
    if (found == nullptr)
        return;
    // Only JSON true and false pass; 1 and "true" are refused.
    if (!found->is_boolean()) {
        engine::Log::Error("{}: '{}' must be true or false, not {}; using {}", file_, KeyPath(key), engine::DescribeJson(*found), value);
        return;
    }
    value = found->get<bool>();
}

void SettingsReader::Int(std::string_view key, int& value, int min, int max)
{
    const nlohmann::json* found = Find(key);
    if (found == nullptr)
        return;
    const std::optional<int> number = WholeNumberIn(*found, min, max);
    if (!number) {
        engine::Log::Error("{}: '{}' must be a whole number from {} to {}, not {}; using {}", file_, KeyPath(key), min, max, engine::DescribeJson(*found), value);
        return;
    }
    value = *number;
}

void SettingsReader::Number(std::string_view key, double& value, double min, double max)
{
    const nlohmann::json* found = Find(key);
    if (found == nullptr)
        return;
    // Both limits are included, and whole numbers are accepted: with limits 0 and 1, the integer 1
    // passes and 1.5 is refused.
    if (!found->is_number() || found->get<double>() < min || found->get<double>() > max) {
        engine::Log::Error("{}: '{}' must be a number from {} to {}, not {}; using {}", file_, KeyPath(key), min, max, engine::DescribeJson(*found), value);
        return;
    }
    value = found->get<double>();
}

std::optional<SettingsReader> SettingsReader::Object(std::string_view key)
{
    const nlohmann::json* found = Find(key);
    if (found == nullptr)
        return std::nullopt;
    if (!found->is_object()) {
        engine::Log::Error("{}: '{}' must be an object, not {}; using defaults", file_, KeyPath(key), engine::DescribeJson(*found));
        return std::nullopt;
    }
    // The new reader points into the same document, which therefore has to outlive it as well.
    return SettingsReader(*found, file_, KeyPath(key));
}

void SettingsReader::Finish() const
{
    // Only this object's own keys are checked. A sub-object read through Object counts as one
    // known key here.
    for (const auto& [key, value] : object_->items())
        if (!known_.contains(key))
            engine::Log::Warning("{}: unknown key {} ignored", file_, ShownKey(KeyPath(key)));
}

void SettingsReader::ValidateWith(const std::function<void()>& read, engine::LoadContext& context)
{
    std::string complaint;
    const auto listener = engine::Log::AddListener([&complaint](const std::string& message, const std::string&, engine::LogType type) {
        // Warnings count too, so an unknown key, which Finish merely warns about, also fails the
        // validation.
        if (complaint.empty() && (type == engine::LogType::Error || type == engine::LogType::Warning))
            complaint = message;
    });
    read();
    engine::Log::RemoveListener(listener);
    if (!complaint.empty())
        context.Fail(complaint);
}

} // namespace platform
