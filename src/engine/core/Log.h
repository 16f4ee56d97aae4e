#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include <fmt/format.h>

namespace engine {

// Numbering follows the usual engine log kinds, so saved or sent kinds keep their meaning.
enum class LogType { Error = 0, Assert = 1, Warning = 2, Log = 3, Exception = 4 };

[[nodiscard]] std::string_view LogTypeName(LogType type);

// The game's log. Every message goes to the console (unless muted, as in tests) and to every
// listener; errors, exceptions and assertions carry a stack trace.
class Log {
public:
    using Listener = std::function<void(const std::string& message, const std::string& stackTrace, LogType type)>;
    using ListenerId = int;

    static void Info(std::string_view message);
    static void Warning(std::string_view message);
    static void Error(std::string_view message);
    static void Assertion(std::string_view message);
    // An exception caught by the frame loop; the trace is the one captured where it was thrown.
    static void Exception(std::string_view message, const std::string& stackTrace);
    static void Write(LogType type, std::string_view message, const std::string& stackTrace);

    template <typename... Args>
    static void Info(fmt::format_string<Args...> format, Args&&... args) { Info(std::string_view(fmt::format(format, std::forward<Args>(args)...))); }
    template <typename... Args>
    static void Warning(fmt::format_string<Args...> format, Args&&... args) { Warning(std::string_view(fmt::format(format, std::forward<Args>(args)...))); }
    template <typename... Args>
    static void Error(fmt::format_string<Args...> format, Args&&... args) { Error(std::string_view(fmt::format(format, std::forward<Args>(args)...))); }

    // Listeners are called on the main thread for every message, including messages logged by
    // the listener's own owner; a listener that logs from inside itself is not called again.
    static ListenerId AddListener(Listener listener);
    static void RemoveListener(ListenerId id);

    static void SetConsoleEcho(bool echo);

    // Messages kept for tests and the developer window (the newest few hundred).
    struct Entry {
        LogType type;
        std::string message;
        std::string stackTrace;
    };
    [[nodiscard]] static const std::vector<Entry>& Recent();
    static void ClearRecent();
    [[nodiscard]] static bool Contains(LogType type, std::string_view fragment);
};

} // namespace engine
