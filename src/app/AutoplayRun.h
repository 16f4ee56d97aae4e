#pragma once

#include <cstddef>

#include "app/CommandLine.h"
#include "bot/AutoplayBot.h"

namespace app {

// The bot as the command line asks for it.
[[nodiscard]] bot::AutoplayOptions AutoplayOptionsFrom(const CommandLine& line);

// Prints the lines of the levels the bot finished, and of its city visits, since the last call.
class AutoplayReport {
public:
    void PrintNew(const bot::AutoplayBot& player);
    // The summary; the process exit code (0 when every level ended, 1 on a hang).
    [[nodiscard]] int Finish(const bot::AutoplayBot& player);

private:
    std::size_t printed_ = 0;
    std::size_t cityPrinted_ = 0;
};

// Headless: boots and lets the bot play frames of 1/60 s until it is done.
[[nodiscard]] int RunAutoplayHeadless(const CommandLine& line);

} // namespace app
