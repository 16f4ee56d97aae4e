#include "platform/analytics/JsonLinesAnalytics.h"

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "platform/EventJournal.h"

namespace platform {

namespace {
constexpr const char* kDesignEventType = "designEvent";
constexpr const char* kDimensionType = "customDimension01";
} // namespace

JsonLinesAnalytics::JsonLinesAnalytics(std::shared_ptr<EventJournal> journal) : journal_(std::move(journal)) {}

JsonLinesAnalytics::~JsonLinesAnalytics() = default;

void JsonLinesAnalytics::DesignEvent(std::string_view eventName)
{
    if (eventName.empty())
        engine::Log::Warning("Analytics: a design event without a name was sent");
    records_.push_back({AnalyticsRecord::Kind::DesignEvent, std::string(eventName)});
    if (journal_)
        journal_->Append({{"type", kDesignEventType}, {"name", eventName}});
}

void JsonLinesAnalytics::SetCustomDimension01(std::string_view value)
{
    dimension01_ = value;
    records_.push_back({AnalyticsRecord::Kind::CustomDimension01, std::string(value)});
    if (journal_)
        journal_->Append({{"type", kDimensionType}, {"value", value}});
}

std::vector<AnalyticsRecord> JsonLinesAnalytics::ReadBack(const std::filesystem::path& file)
{
    std::vector<AnalyticsRecord> records;
    for (const nlohmann::json& line : EventJournal::ReadLines(file)) {
        if (!line.is_object())
            continue;
        const std::string type = line.value("type", "");
        if (type == kDesignEventType && line.contains("name") && line["name"].is_string())
            records.push_back({AnalyticsRecord::Kind::DesignEvent, line["name"].get<std::string>()});
        else if (type == kDimensionType && line.contains("value") && line["value"].is_string())
            records.push_back({AnalyticsRecord::Kind::CustomDimension01, line["value"].get<std::string>()});
    }
    return records;
}

} // namespace platform
