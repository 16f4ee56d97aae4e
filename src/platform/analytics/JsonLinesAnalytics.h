#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/analytics/IAnalytics.h"

namespace platform {

class EventJournal;

// One call the analytics SDK received.
struct AnalyticsRecord {
    enum class Kind { DesignEvent, CustomDimension01 };
    Kind kind = Kind::DesignEvent;
    std::string text; // the event name or the dimension value

    friend bool operator==(const AnalyticsRecord&, const AnalyticsRecord&) = default;
};

// The in-process analytics SDK: every call is kept in memory and written as a JSON line
//   {"type": "designEvent", "name": "StartScene_Forest", "frame": 12, "realTime": 0.2}
//   {"type": "customDimension01", "value": "NewUI", ...}
// to the journal it shares with the publisher stand-in.
class JsonLinesAnalytics final : public IAnalytics {
public:
    // Without a journal the calls are kept in memory only.
    explicit JsonLinesAnalytics(std::shared_ptr<EventJournal> journal = nullptr);
    ~JsonLinesAnalytics() override;

    void DesignEvent(std::string_view eventName) override;
    void SetCustomDimension01(std::string_view value) override;

    [[nodiscard]] const std::vector<AnalyticsRecord>& records() const { return records_; }
    [[nodiscard]] const std::string& customDimension01() const { return dimension01_; }

    // The analytics lines of a journal file, in order; other lines (level reports) are skipped,
    // and a line whose type, name or value is not a text is skipped with a warning naming the
    // file and the line.
    [[nodiscard]] static std::vector<AnalyticsRecord> ReadBack(const std::filesystem::path& file);

private:
    std::shared_ptr<EventJournal> journal_;
    std::vector<AnalyticsRecord> records_;
    std::string dimension01_;
};

} // namespace platform
