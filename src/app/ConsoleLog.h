#pragma once

#include <iosfwd>
#include <string>
#include <string_view>

#include "engine/core/Log.h"

namespace app {

// What the terminal shows of the game's log: warnings and worse by default, every line when
// verbose. Colour markup is for the in-game log; the terminal gets the plain text.
[[nodiscard]] bool ShownOnConsole(engine::LogType type, bool verbose);
[[nodiscard]] std::string ConsoleLine(engine::LogType type, std::string_view message);

// Takes over the terminal for the rest of the process: the log's own echo goes off for good and,
// while this lives, its lines reach `out` through the rules above. A line logged from inside
// another log listener reaches no listener, so it is not shown here either.
class ConsoleLog {
public:
    ConsoleLog(std::ostream& out, bool verbose);
    ~ConsoleLog();
    ConsoleLog(const ConsoleLog&) = delete;
    ConsoleLog& operator=(const ConsoleLog&) = delete;

private:
    engine::Log::ListenerId listener_;
};

} // namespace app
