/*
 * Sends messages through Write, which prints them to stderr, keeps them in a bounded list and then
 * calls the listeners, in that order. Errors and assertions capture their trace before Write,
 * exceptions bring their own, and Write fills in a missing one. All of it shares one LogState
 * without a lock, so calls belong on one thread.
 */
#include "engine/core/Log.h"

#include <cstdio>
#include <deque>

#include "engine/core/StackTrace.h"

namespace engine {

namespace {

constexpr std::size_t kRecentLimit = 512;

struct LogState {
    struct Slot {
        Log::ListenerId id;
        Log::Listener listener;
    };
    std::vector<Slot> listeners;
    Log::ListenerId nextId = 1;
    bool consoleEcho = true;
    bool insideListener = false;
    std::vector<Log::Entry> recent;
};

// A function-local static is built on first use, so logging from the constructor of another static
// works.
LogState& State()
{
    static LogState state;
    return state;
}

bool CarriesTrace(LogType type)
{
    return type == LogType::Error || type == LogType::Exception || type == LogType::Assert;
}

} // namespace

std::string_view LogTypeName(LogType type)
{
    switch (type) {
    case LogType::Error: return "Error";
    case LogType::Assert: return "Assert";
    case LogType::Warning: return "Warning";
    case LogType::Log: return "Log";
    case LogType::Exception: return "Exception";
    }
    return "Log";
}

void Log::Info(std::string_view message) { Write(LogType::Log, message, {}); }
void Log::Warning(std::string_view message) { Write(LogType::Warning, message, {}); }
void Log::Error(std::string_view message) { Write(LogType::Error, message, CaptureStackTrace(1)); }
void Log::Assertion(std::string_view message) { Write(LogType::Assert, message, CaptureStackTrace(1)); }
void Log::Exception(std::string_view message, const std::string& stackTrace) { Write(LogType::Exception, message, stackTrace); }

void Log::Write(LogType type, std::string_view message, const std::string& stackTrace)
{
    LogState& state = State();
    std::string text(message);
    // An exception that arrives without a trace gets that of the logging site, not of the throw.
    std::string trace = stackTrace.empty() && CarriesTrace(type) ? CaptureStackTrace(1) : stackTrace;

    if (state.consoleEcho) {
        std::fprintf(stderr, "[%s] %s\n", std::string(LogTypeName(type)).c_str(), text.c_str());
        if (type == LogType::Exception && !trace.empty())
            std::fprintf(stderr, "%s", trace.c_str());
    }

    // At 512 entries the oldest 256 go in one erase, so the shift is paid once per 256 messages;
    // 257 remain after the push.
    if (state.recent.size() >= kRecentLimit)
        state.recent.erase(state.recent.begin(), state.recent.begin() + kRecentLimit / 2);
    state.recent.push_back({type, text, trace});

    // A message logged by a listener is still printed and kept; only the listeners are skipped.
    if (state.insideListener)
        return;
    state.insideListener = true;
    // A listener may add or remove listeners; walk a copy of the list as it was.
    const std::vector<LogState::Slot> listeners = state.listeners;
    for (const LogState::Slot& slot : listeners) {
        try {
            slot.listener(text, trace, type);
        } catch (const std::exception& e) {
            std::fprintf(stderr, "[Exception] log listener threw: %s\n", e.what());
        }
    }
    state.insideListener = false;
}

Log::ListenerId Log::AddListener(Listener listener)
{
    LogState& state = State();
    state.listeners.push_back({state.nextId, std::move(listener)});
    return state.nextId++;
}

// An unknown id removes nothing. A listener removed during a walk may still get the current
// message, since the walk uses a copy.
void Log::RemoveListener(ListenerId id)
{
    auto& listeners = State().listeners;
    std::erase_if(listeners, [id](const LogState::Slot& slot) { return slot.id == id; });
}

void Log::SetConsoleEcho(bool echo) { State().consoleEcho = echo; }

// The reference is to the live list: the next Write may move or drop entries.
const std::vector<Log::Entry>& Log::Recent() { return State().recent; }

void Log::ClearRecent() { State().recent.clear(); }

bool Log::Contains(LogType type, std::string_view fragment)
{
    for (const Entry& entry : State().recent)
        if (entry.type == type && entry.message.find(fragment) != std::string::npos)
            return true;
    return false;
}

} // namespace engine
