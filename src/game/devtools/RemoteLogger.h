#pragma once

#include <chrono>
#include <cstddef>
#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Log.h"
#include "engine/sequence/Sequence.h"
#include "game/frame/Singleton.h"

namespace engine {
class WebRequest;
}

namespace game {

// Copies the game's log to a tester's web endpoint: each message is queued with its local time
// (and stack trace for errors and exceptions) and the queue leaves in batches of up to ten as
// the query of a GET request, with the device's identifier. Off unless the tester switched it
// on in the developer window; the switch is kept in "remoteLogger" across runs.
//
// Sending needs an HTTPS endpoint: with no address, or any other scheme, the logger says so once
// and neither queues nor sends. The endpoint is never written to the log, and neither are the
// logger's own requests: a failing endpoint cannot feed the queue it is failing to drain.
class RemoteLogger : public Singleton<RemoteLogger> {
public:
    static constexpr std::size_t maxParams = 10;
    // The oldest messages give way beyond this; the next request says how many were dropped.
    static constexpr std::size_t kMaxQueuedMessages = 500;
    // A request stays under this length by carrying fewer messages; one message is cut to fit.
    static constexpr std::size_t kMaxRequestBytes = 8000;
    static constexpr std::size_t kMaxMessageBytes = 2000;

    [[nodiscard]] bool IsLoggerEnabled() const;
    void EnableLogger();
    void DisableLogger();

    // "HH:mm", a line break and the text, with the kind's prefix and the stack trace; nothing
    // for assertions (and any kind the log may add).
    [[nodiscard]] static std::optional<std::string> MessageForm(std::string_view hourMinute, const std::string& message,
                                                                const std::string& stackTrace, engine::LogType type);
    // The query value form of both the identifier and the messages: the UTF-8 bytes, with ASCII
    // letters and digits as they are, a space as "+" and every other byte as "%xx".
    [[nodiscard]] static std::string Encode(std::string_view text);
    // The request for the front of `queue`, taking off as many messages as it carries.
    [[nodiscard]] static std::string BuildRequest(std::string_view endpoint, std::string_view deviceId, std::deque<std::string>& queue);

    // Data
    std::string googleScriptUrl; // empty: the build's endpoint (DevtoolsSettings)

    // For the developer window and tests.
    [[nodiscard]] std::size_t QueuedCount() const { return logs_.size(); }
    [[nodiscard]] bool IsSending() const { return static_cast<bool>(sendLogs_); }
    [[nodiscard]] bool IsRequestInFlight() const { return inFlight_ != nullptr; }
    // Blocks until the request in flight has its answer (it completes at the next frame); for
    // tests. False when `limit` passed first.
    bool WaitForRequest(std::chrono::milliseconds limit) const;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void StartSending();
    void StopSending();
    void Queue(const std::string& message, const std::string& stackTrace, engine::LogType type);
    [[nodiscard]] engine::Sequence SendLogs();
    // The endpoint in force when it is one the logger may send to; empty otherwise.
    [[nodiscard]] std::string UsableEndpoint();
    // The logger's own reports, kept out of its queue.
    void Report(engine::LogType type, std::string_view message);

    std::deque<std::string> logs_;
    std::size_t dropped_ = 0;
    engine::SequenceHandle sendLogs_;
    std::shared_ptr<engine::WebRequest> inFlight_;
    engine::Log::ListenerId listener_ = 0;
    bool listening_ = false;
    bool reporting_ = false;
    bool reportedFailure_ = false;
};

} // namespace game
