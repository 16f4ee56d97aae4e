#pragma once

#include <filesystem>
#include <fstream>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace platform {

// The JSON-lines file where the stand-ins write what a real service would have sent to its
// server: analytics events and level reports, one object a line, appended across runs. Each
// line gets the frame number and the real time of its call. Without a file (tests) nothing is
// written; a file that cannot be opened is logged once and the lines are dropped.
class EventJournal {
public:
    static constexpr const char* kFileName = "analytics.jsonl";

    EventJournal() = default;
    explicit EventJournal(std::filesystem::path file);

    void Append(const nlohmann::json& line);

    [[nodiscard]] const std::filesystem::path& file() const { return file_; }
    [[nodiscard]] bool IsWriting() const { return out_.is_open(); }

    // Every line of `file` that parses, in order; broken lines are logged with the file and the
    // line number and skipped. A missing file gives nothing.
    [[nodiscard]] static std::vector<nlohmann::json> ReadLines(const std::filesystem::path& file);

private:
    std::filesystem::path file_;
    std::ofstream out_;
};

} // namespace platform
