#include "platform/SettingsReader.h"

#include <fstream>
#include <sstream>

#include "engine/core/Log.h"
#include "engine/data/LoadContext.h"

namespace platform {

namespace {
const nlohmann::json& EmptyObject()
{
    static const nlohmann::json empty = nlohmann::json::object();
    return empty;
}
} // namespace

std::optional<nlohmann::json> SettingsReader::ReadFile(const std::filesystem::path& file, std::string_view what)
{
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        engine::Log::Warning("{} '{}' not found; using defaults", what, file.string());
        return std::nullopt;
    }
    std::stringstream text;
    text << in.rdbuf();
    try {
        return nlohmann::json::parse(text.str());
    } catch (const nlohmann::json::parse_error& e) {
        engine::Log::Error("{} '{}' is not valid JSON ({}); using defaults", what, file.string(), e.what());
        return std::nullopt;
    }
}

SettingsReader::SettingsReader(const nlohmann::json& object, std::string file, std::string path)
    : object_(&object), file_(std::move(file)), path_(std::move(path))
{
    if (!object.is_object()) {
        engine::Log::Error("{}: '{}' must be an object; using defaults", file_, path_.empty() ? "/" : path_);
        object_ = &EmptyObject();
    }
}

std::string SettingsReader::KeyPath(std::string_view key) const
{
    return path_.empty() ? std::string(key) : path_ + "." + std::string(key);
}

const nlohmann::json* SettingsReader::Find(std::string_view key)
{
    known_.emplace(key);
    const auto it = object_->find(key);
    return it == object_->end() ? nullptr : &*it;
}

const nlohmann::json* SettingsReader::Raw(std::string_view key) { return Find(key); }

void SettingsReader::Bool(std::string_view key, bool& value)
{
    const nlohmann::json* found = Find(key);
    if (found == nullptr)
        return;
    if (!found->is_boolean()) {
        engine::Log::Error("{}: '{}' must be true or false, not {}; using {}", file_, KeyPath(key), found->dump(), value);
        return;
    }
    value = found->get<bool>();
}

void SettingsReader::Int(std::string_view key, int& value, int min, int max)
{
    const nlohmann::json* found = Find(key);
    if (found == nullptr)
        return;
    if (!found->is_number_integer() || found->get<long long>() < min || found->get<long long>() > max) {
        engine::Log::Error("{}: '{}' must be a whole number from {} to {}, not {}; using {}", file_, KeyPath(key), min, max, found->dump(), value);
        return;
    }
    value = found->get<int>();
}

void SettingsReader::Number(std::string_view key, double& value, double min, double max)
{
    const nlohmann::json* found = Find(key);
    if (found == nullptr)
        return;
    if (!found->is_number() || found->get<double>() < min || found->get<double>() > max) {
        engine::Log::Error("{}: '{}' must be a number from {} to {}, not {}; using {}", file_, KeyPath(key), min, max, found->dump(), value);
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
        engine::Log::Error("{}: '{}' must be an object, not {}; using defaults", file_, KeyPath(key), found->dump());
        return std::nullopt;
    }
    return SettingsReader(*found, file_, KeyPath(key));
}

void SettingsReader::Finish() const
{
    for (const auto& [key, value] : object_->items())
        if (!known_.contains(key))
            engine::Log::Warning("{}: unknown key '{}' ignored", file_, KeyPath(key));
}

void SettingsReader::ValidateWith(const std::function<void()>& read, engine::LoadContext& context)
{
    std::string complaint;
    const auto listener = engine::Log::AddListener([&complaint](const std::string& message, const std::string&, engine::LogType type) {
        if (complaint.empty() && (type == engine::LogType::Error || type == engine::LogType::Warning))
            complaint = message;
    });
    read();
    engine::Log::RemoveListener(listener);
    if (!complaint.empty())
        context.Fail(complaint);
}

} // namespace platform
