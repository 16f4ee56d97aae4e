#include "app/AutoplayRun.h"

#include <iostream>

#include "engine/Engine.h"
#include "engine/clock/Clock.h"
#include "engine/core/Time.h"

namespace app {

bot::AutoplayOptions AutoplayOptionsFrom(const CommandLine& line)
{
    bot::AutoplayOptions options;
    options.levels = line.autoplayLevels.value_or(1);
    options.idle = line.idle;
    options.seed = line.seed.value_or(0);
    if (line.levelTimeLimit)
        options.levelTimeLimit = *line.levelTimeLimit;
    return options;
}

void AutoplayReport::PrintNew(const bot::AutoplayBot& player)
{
    const auto& results = player.Results();
    for (; printed_ < results.size(); ++printed_)
        std::cout << bot::AutoplayBot::Line(results[printed_]) << std::endl;
    const auto& visits = player.CityVisits();
    for (; cityPrinted_ < visits.size(); ++cityPrinted_)
        std::cout << bot::AutoplayBot::Line(visits[cityPrinted_]) << std::endl;
}

int AutoplayReport::Finish(const bot::AutoplayBot& player)
{
    PrintNew(player);
    std::cout << player.Summary() << std::endl;
    return player.Succeeded() ? 0 : 1;
}

int RunAutoplayHeadless(const CommandLine& line)
{
    bot::AutoplayBot player(AutoplayOptionsFrom(line));
    AutoplayReport report;
    // The device clock runs with the run's own time, 1/60 s a frame, as the rest of the run does:
    // what waits on the clock (mining in the city) comes due within the run, the same every time.
    const engine::DateTime clockStart = engine::Clock::Now();
    if (player.Boot()) {
        while (!player.Finished()) {
            engine::Clock::SetNowForTests(clockStart.Add(engine::TimeSpan::FromMicroseconds(
                static_cast<std::int64_t>(engine::Time::unscaledTime() * static_cast<double>(engine::TimeSpan::kMicrosecondsPerSecond)))));
            player.Act();
            engine::Engine::Frame(engine::Engine::kHeadlessFrameSeconds);
            report.PrintNew(player);
        }
    }
    return report.Finish(player);
}

} // namespace app
