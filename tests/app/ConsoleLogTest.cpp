/*
 * Checks which engine log messages a ConsoleLog passes to its stream and in what form: a quiet
 * console shows warnings and worse with colour tags stripped, a verbose one shows info lines too.
 * The engine's own recent list is read alongside, as it keeps each message as logged.
 */
#include <gtest/gtest.h>

#include <sstream>

#include "app/ConsoleLog.h"
#include "engine/core/Log.h"

namespace app {
namespace {

TEST(ConsoleLogTest, ShowsWarningsAndWorseUnlessVerbose)
{
    struct Case {
        engine::LogType type;
        bool quiet;
    };
    const Case cases[] = {{engine::LogType::Log, false},      {engine::LogType::Warning, true}, {engine::LogType::Error, true},
                          {engine::LogType::Exception, true}, {engine::LogType::Assert, true}};
    for (const Case& c : cases) {
        EXPECT_EQ(ShownOnConsole(c.type, false), c.quiet) << engine::LogTypeName(c.type);
        EXPECT_TRUE(ShownOnConsole(c.type, true)) << engine::LogTypeName(c.type);
    }
}

TEST(ConsoleLogTest, TheTerminalGetsPlainTextAndTheGameKeepsTheMarkup)
{
    std::ostringstream out;
    {
        // The inner scope destroys this console before its stream is read and before the verbose
        // one is built, so the two never exist together.
        const ConsoleLog console(out, false);
        // Emptied first, so the Contains checks below can only match messages logged here.
        engine::Log::ClearRecent();
        engine::Log::Info("Ad loaded: banner");
        engine::Log::Warning("<color=red>Remote value</color> 'speed' is <color=#ff0>not a number</color>");
    }
    EXPECT_EQ(out.str(), "[Warning] Remote value 'speed' is not a number\n");
    // The in-game log still has the colours, and the quiet info line.
    EXPECT_TRUE(engine::Log::Contains(engine::LogType::Warning, "<color=red>Remote value</color>"));
    EXPECT_TRUE(engine::Log::Contains(engine::LogType::Log, "Ad loaded"));

    std::ostringstream verbose;
    {
        const ConsoleLog console(verbose, true);
        engine::Log::Info("Ad loaded: <b>banner</b>");
    }
    EXPECT_EQ(verbose.str(), "[Log] Ad loaded: <b>banner</b>\n") << "only colour tags are markup";
}

} // namespace
} // namespace app
