/*
 * Checks how messages reach log listeners and how a caught exception ends up among the recent
 * entries. Messages go in through static calls on Log and are read back through a listener or the
 * recent list. That state outlives a single test, so the listeners are removed again and the list
 * is cleared where the newest entry matters.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/core/Log.h"
#include "engine/core/StackTrace.h"

// Outside the anonymous namespace and never inlined, so the trace can name it.
[[noreturn]] __attribute__((noinline)) void ThrowFromDeepInside() { throw std::runtime_error("There is no default value."); }

namespace engine {
namespace {

TEST(Log, ListenersSeeEveryKindWithTracesForErrors)
{
    std::vector<std::pair<LogType, bool>> seen;
    const Log::ListenerId id = Log::AddListener([&](const std::string&, const std::string& trace, LogType type) {
        seen.emplace_back(type, !trace.empty());
    });
    Log::Info("plain");
    Log::Warning("careful");
    Log::Error("broken");
    // The listener refers to the local vector, so it must go before the test returns. The message
    // sent after this must leave the count at three.
    Log::RemoveListener(id);
    Log::Info("after removal");

    ASSERT_EQ(seen.size(), 3u);
    EXPECT_EQ(seen[0], std::make_pair(LogType::Log, false));
    EXPECT_EQ(seen[1], std::make_pair(LogType::Warning, false));
    EXPECT_EQ(seen[2], std::make_pair(LogType::Error, true));
}

TEST(Log, AListenerThatLogsIsNotCalledAgainFromInside)
{
    int calls = 0;
    const Log::ListenerId id = Log::AddListener([&](const std::string&, const std::string&, LogType) {
        ++calls;
        // This would recurse without end if listeners were called again from inside one. The
        // message itself is still recorded, as the last check shows.
        Log::Info("from the listener");
    });
    Log::Info("outside");
    Log::RemoveListener(id);
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(Log::Contains(LogType::Log, "from the listener"));
}

TEST(Log, ACaughtExceptionIsLoggedWithTheTraceOfItsThrowSite)
{
    Log::ClearRecent();
    try {
        ThrowFromDeepInside();
    } catch (...) {
        // Has to run inside the catch block, because the current exception exists only while it is
        // being handled.
        LogCurrentException("a test");
    }
    ASSERT_FALSE(Log::Recent().empty());
    const Log::Entry& entry = Log::Recent().back();
    EXPECT_EQ(entry.type, LogType::Exception);
    EXPECT_NE(entry.message.find("There is no default value."), std::string::npos);
    EXPECT_NE(entry.message.find("a test"), std::string::npos);
    EXPECT_NE(entry.stackTrace.find("ThrowFromDeepInside"), std::string::npos) << entry.stackTrace;
}

} // namespace
} // namespace engine
