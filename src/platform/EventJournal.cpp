#include "platform/EventJournal.h"

#include <string>
#include <system_error>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace platform {

EventJournal::EventJournal(std::filesystem::path file) : file_(std::move(file))
{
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
    nlohmann::json stamped = line;
    stamped["frame"] = engine::Time::frameCount();
    stamped["realTime"] = engine::Time::unscaledTime();
    out_ << stamped.dump() << '\n';
    out_.flush();
    if (!out_) {
        engine::Log::Error("Analytics file '{}' refused a write; later events are kept in memory only", file_.string());
        out_.close();
    }
}

std::vector<nlohmann::json> EventJournal::ReadLines(const std::filesystem::path& file)
{
    std::vector<nlohmann::json> lines;
    std::ifstream in(file, std::ios::binary);
    std::string text;
    for (int number = 1; std::getline(in, text); ++number) {
        if (text.empty())
            continue;
        try {
            lines.push_back(nlohmann::json::parse(text));
        } catch (const nlohmann::json::parse_error& e) {
            engine::Log::Warning("Analytics file '{}' line {} is not JSON ({}); skipped", file.string(), number, e.what());
        }
    }
    return lines;
}

} // namespace platform
