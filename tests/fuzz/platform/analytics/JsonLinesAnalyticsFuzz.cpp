// The analytics lines: the input is the journal file the stand-ins append to, read back as the
// tests and tools read it. Broken lines are skipped with a warning; at most one record a line.

#include <algorithm>
#include <cstddef>
#include <cstdint>

#include "platform/analytics/JsonLinesAnalytics.h"
#include "support/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const fuzz::InputScope scope;
    const std::string_view text = fuzz::AsText(data, size);
    const std::filesystem::path file = fuzz::ScratchFolder() / "analytics.jsonl";
    fuzz::WriteFile(file, text);
    const auto records = platform::JsonLinesAnalytics::ReadBack(file);
    const auto lines = std::count(text.begin(), text.end(), '\n') + 1;
    fuzz::Require(records.size() <= static_cast<std::size_t>(lines), "at most one record a line");
    return 0;
}
