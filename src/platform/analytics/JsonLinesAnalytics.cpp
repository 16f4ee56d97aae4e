/*
 * Records analytics calls in memory and, when there is a journal, appends each one to it as a JSON
 * object. ReadBack goes the other way without an instance: it walks a journal file and rebuilds
 * records of the same kind, so the two lists can be compared with AnalyticsRecord's equality. Both
 * directions depend on the same type names and keys, which have to stay in step.
 */
#include "platform/analytics/JsonLinesAnalytics.h"

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/data/JsonText.h"
#include "platform/EventJournal.h"

namespace platform {

namespace {

// Written by the calls and matched by ReadBack. Changing a value makes ReadBack pass over lines
// already on disk without a warning, since an unknown type is not reported.
constexpr const char* kDesignEventType = "designEvent";
constexpr const char* kDimensionType = "customDimension01";

// The text under `key`, or nothing (logged with the file and line) when the line has none.
const std::string* TextField(const nlohmann::json& line, const char* key, const std::filesystem::path& file, int number)
{
    const auto found = line.find(key);
    // The pointer leads into `line`, so it is good only while that parsed line lives; ReadBack
    // copies the text out.
    if (found != line.end() && found->is_string())
        return &found->get_ref<const std::string&>();
    const std::string what = found == line.end() ? "missing" : engine::DescribeJson(*found);
    engine::Log::Warning("Analytics file '{}' line {}: '{}' is {}, not a text; skipped", file.string(), number, key, what);
    return nullptr;
}

} // namespace

JsonLinesAnalytics::JsonLinesAnalytics(std::shared_ptr<EventJournal> journal) : journal_(std::move(journal)) {}

JsonLinesAnalytics::~JsonLinesAnalytics() = default;

void JsonLinesAnalytics::DesignEvent(std::string_view eventName)
{
    // An empty name only warns; the call is still recorded and journaled.
    if (eventName.empty())
        engine::Log::Warning("Analytics: a design event without a name was sent");
    records_.push_back({AnalyticsRecord::Kind::DesignEvent, std::string(eventName)});
    if (journal_)
        journal_->Append({{"type", kDesignEventType}, {"name", eventName}});
}

void JsonLinesAnalytics::SetCustomDimension01(std::string_view value)
{
    // Holds the latest value only, while records_ keeps the earlier ones too.
    dimension01_ = value;
    records_.push_back({AnalyticsRecord::Kind::CustomDimension01, std::string(value)});
    if (journal_)
        journal_->Append({{"type", kDimensionType}, {"value", value}});
}

std::vector<AnalyticsRecord> JsonLinesAnalytics::ReadBack(const std::filesystem::path& file)
{
    std::vector<AnalyticsRecord> records;
    EventJournal::ReadLines(file, [&](int number, const nlohmann::json& line) {
        if (!line.is_object()) {
            engine::Log::Warning("Analytics file '{}' line {} is {}, not an object; skipped", file.string(), number, engine::DescribeJson(line));
            return;
        }
        const std::string* type = TextField(line, "type", file, number);
        if (type == nullptr)
            return;
        AnalyticsRecord record;
        // Both known types set this and the other branch returns, so it is not null when TextField
        // gets it.
        const char* textKey = nullptr;
        if (*type == kDesignEventType) {
            record.kind = AnalyticsRecord::Kind::DesignEvent;
            textKey = "name";
        } else if (*type == kDimensionType) {
            record.kind = AnalyticsRecord::Kind::CustomDimension01;
            textKey = "value";
        } else {
            return; // a level report, or a kind of line a later version writes
        }
        if (const std::string* text = TextField(line, textKey, file, number)) {
            record.text = *text;
            records.push_back(std::move(record));
        }
    });
    return records;
}

} // namespace platform
