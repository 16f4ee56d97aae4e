#pragma once

#include <cstddef>
#include <filesystem>
#include <fstream>
#include <functional>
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
    // Our own lines are a few dozen bytes; a longer one is damage and is skipped unread.
    static constexpr std::size_t kMaxLineBytes = 64u * 1024u;

    EventJournal() = default;
    explicit EventJournal(std::filesystem::path file);

    void Append(const nlohmann::json& line);

    [[nodiscard]] const std::filesystem::path& file() const { return file_; }
    [[nodiscard]] bool IsWriting() const { return out_.is_open(); }

    // Every line of `file` that parses, in order, with its line number (from 1); broken or
    // over-long lines are logged with the file and the line number and skipped. A missing file
    // gives nothing.
    using LineVisitor = std::function<void(int number, const nlohmann::json& line)>;
    static void ReadLines(const std::filesystem::path& file, const LineVisitor& visit);
    [[nodiscard]] static std::vector<nlohmann::json> ReadLines(const std::filesystem::path& file);

private:
    std::filesystem::path file_;
    std::ofstream out_;
};

} // namespace platform
