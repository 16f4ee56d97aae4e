/*
 * Appends stamped JSON objects to a file, one per line, and reads such files back. The constructor
 * opens the stream, and Append does nothing unless it is open; a failed write closes it for the
 * rest of the journal's life. Reading is static and uses its own stream, and the vector overload
 * collects its lines through the visitor overload.
 */
#include "platform/EventJournal.h"

#include <limits>
#include <string>
#include <system_error>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/data/JsonText.h"
#include "engine/data/LoadContext.h"

namespace platform {

EventJournal::EventJournal(std::filesystem::path file) : file_(std::move(file))
{
    // The error code overload keeps a failed directory creation from throwing; the failed open
    // below then reports it.
    std::error_code error;
    if (file_.has_parent_path())
        std::filesystem::create_directories(file_.parent_path(), error);
    out_.open(file_, std::ios::app | std::ios::binary);
    if (!out_)
        engine::Log::Error("Analytics file '{}' cannot be opened for writing; events are kept in memory only", file_.string());
}

void EventJournal::Append(const nlohmann::json& line)
{
    if (!out_.is_open())
        return;
    // Stamps go on a copy because the caller's object is const; existing "frame" or "realTime"
    // keys are overwritten.
    nlohmann::json stamped = line;
    stamped["frame"] = engine::Time::frameCount();
    stamped["realTime"] = engine::Time::unscaledTime();
    // Event and level names can come from outside (content, file names); a broken encoding is
    // written replaced rather than thrown.
    out_ << stamped.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) << '\n';
    // Flushing each line pushes buffered data out now, so the check below can see a failed write.
    out_.flush();
    if (!out_) {
        engine::Log::Error("Analytics file '{}' refused a write; later events are kept in memory only", file_.string());
        // Once closed, later calls return at the top, so the error is logged once.
        out_.close();
    }
}

void EventJournal::ReadLines(const std::filesystem::path& file, const LineVisitor& visit)
{
    std::ifstream in(file, std::ios::binary);
    if (!in)
        return;
    // Room for the longest line and the terminator getline adds.
    std::string text(kMaxLineBytes + 1, '\0');
    // The number also advances over blank and skipped lines, so it matches the position in the
    // file.
    for (int number = 1;; ++number) {
        in.getline(text.data(), static_cast<std::streamsize>(text.size()));
        if (in.bad()) {
            engine::Log::Warning("Analytics file '{}' cannot be read past line {}", file.string(), number - 1);
            return;
        }
        // Failing short of the end means the buffer filled before the line ended.
        if (in.fail() && !in.eof()) {
            engine::Log::Warning("Analytics file '{}' line {} is over the limit of {} bytes; skipped", file.string(), number, kMaxLineBytes);
            // The fail state must be cleared first, or ignore would extract nothing and the rest
            // of the long line would stay unread.
            in.clear();
            in.ignore(std::numeric_limits<std::streamsize>::max(), '\n');
            continue;
        }
        // Failing at the end of the file means no characters were left, so reading is done.
        if (in.fail())
            return;
        // The count includes the consumed newline: a 10-byte line gives 11, less 1. A last line
        // without a newline sets eof and gives 10 directly.
        const auto length = static_cast<std::size_t>(in.gcount()) - (in.eof() ? 0 : 1);
        if (length == 0)
            continue;
        nlohmann::json line;
        try {
            line = engine::ParseJson(std::string_view(text.data(), length), fmt::format("Analytics file '{}' line {}", file.string(), number));
        } catch (const engine::LoadError& e) {
            engine::Log::Warning("{}; skipped", e.what());
            continue;
        }
        visit(number, line);
    }
}

std::vector<nlohmann::json> EventJournal::ReadLines(const std::filesystem::path& file)
{
    std::vector<nlohmann::json> lines;
    ReadLines(file, [&lines](int, const nlohmann::json& line) { lines.push_back(line); });
    return lines;
}

} // namespace platform
