/*
 * Turns log messages into text forms, queues them and sends them in batches with GET requests, one
 * request at a time. A log listener fills the queue, and a sequence drains it frame by frame for
 * as long as sending is on. The stored preference records the tester's choice, while the sequence
 * handle tells whether sending was started. The logger's own reports pass through the log under a
 * flag that the listener checks, so they do not enter the queue.
 */
#include "game/devtools/RemoteLogger.h"

#include <cctype>

#include <fmt/format.h>

#include "engine/clock/Clock.h"
#include "engine/clock/DateTimeText.h"
#include "engine/data/TypeRegistry.h"
#include "engine/device/Device.h"
#include "engine/net/WebRequest.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/storage/Prefs.h"
#include "game/devtools/DevtoolsSettings.h"
#include "game/frame/PreferenceKeys.h"

namespace game {

ENGINE_COMPONENT(RemoteLogger) { type.Field("googleScriptUrl", &RemoteLogger::googleScriptUrl); }

namespace {

constexpr std::string_view warning = "Warning: ";
constexpr std::string_view error = "Error: ";
constexpr std::string_view exception = "Exception: ";
constexpr std::string_view deviceId = "?deviceId=";
constexpr std::string_view p = "&p";
constexpr std::string_view equal = "=";
constexpr std::string_view kSessionRule = "-----------------------------------------------------------------------------------------";
constexpr std::string_view kSessionStarted = "-----------------------------SESSION STARTED---------------------------------------------";

bool IsAsciiLetterOrDigit(unsigned char byte) { return (byte >= '0' && byte <= '9') || (byte >= 'A' && byte <= 'Z') || (byte >= 'a' && byte <= 'z'); }

// Cuts at a character boundary, so that a cut message still decodes as UTF-8.
std::string CutToBytes(std::string text, std::size_t limit)
{
    if (text.size() <= limit)
        return text;
    std::size_t end = limit;
    // Bytes of the form 10xxxxxx continue a UTF-8 character. If a two-byte character occupies
    // bytes 1999 and 2000 and the limit is 2000, the cut moves back to 1999 and drops the whole
    // character.
    while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80)
        --end;
    text.resize(end);
    return text;
}

bool HasHttpsScheme(std::string_view address)
{
    constexpr std::string_view kScheme = "https://";
    // The bare scheme with nothing after it is refused as well.
    if (address.size() <= kScheme.size())
        return false;
    for (std::size_t i = 0; i < kScheme.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(address[i])) != kScheme[i])
            return false;
    return true;
}

} // namespace

bool RemoteLogger::IsLoggerEnabled() const { return PreferenceKeys::Read(PreferenceKeys::PrefsRemoteLogger) == 1; }

void RemoteLogger::EnableLogger()
{
    // The choice is stored even if StartSending then refuses the endpoint, so the next run tries
    // again.
    engine::Prefs::SetInt(PreferenceKeys::PrefsRemoteLogger, 1);
    StartSending();
    engine::Log::Info("Remote Logger - Enabled");
}

void RemoteLogger::DisableLogger()
{
    engine::Prefs::SetInt(PreferenceKeys::PrefsRemoteLogger, 0);
    // Sending stops before the line below is logged, so that line is not queued.
    StopSending();
    engine::Log::Info("Remote Logger - Disabled");
}

void RemoteLogger::Awake()
{
    // The object outlives scene loads, and with it the queue and any request in flight.
    engine::SceneManager::DontDestroyOnLoad(gameObject());
    if (IsLoggerEnabled())
        StartSending();
}

void RemoteLogger::OnDestroy() { StopSending(); }

void RemoteLogger::StartSending()
{
    // A second start would register another listener and queue each message twice.
    if (sendLogs_)
        return;
    // Checked before the listener is added, so without a usable endpoint nothing piles up in the
    // queue.
    if (UsableEndpoint().empty())
        return;
    listener_ = engine::Log::AddListener([this](const std::string& message, const std::string& stackTrace, engine::LogType type) {
        Queue(message, stackTrace, type);
    });
    listening_ = true;
    reportedFailure_ = false;
    sendLogs_ = StartSequence(SendLogs());
    // Logged after the listener is in place, so the session banner is itself queued and sent.
    engine::Log::Info(kSessionRule);
    engine::Log::Info(kSessionStarted);
    engine::Log::Info(kSessionRule);
}

// The tester's off switch also forgets what was waiting: nothing logged before it leaves later.
void RemoteLogger::StopSending()
{
    // Also called from OnDestroy, possibly without a start; the flag tells whether there is a
    // listener to remove. It has to go, because its callback captures this object.
    if (listening_)
        engine::Log::RemoveListener(listener_);
    listening_ = false;
    StopSequence(sendLogs_);
    sendLogs_ = {};
    inFlight_.reset();
    logs_.clear();
    dropped_ = 0;
}

// With no request in flight there is nothing to wait for, and the answer is true at once.
bool RemoteLogger::WaitForRequest(std::chrono::milliseconds limit) const { return inFlight_ == nullptr || inFlight_->WaitForWorker(limit); }

// A query or fragment is refused because BuildRequest appends its own "?deviceId=" straight to the
// address. Each refusal is reported and gives an empty string.
std::string RemoteLogger::UsableEndpoint()
{
    const std::string address = googleScriptUrl.empty() ? std::string(DevtoolsSettings::RemoteLogEndpoint()) : googleScriptUrl;
    // The address is never part of a report: whoever holds it can write to the endpoint.
    if (address.empty())
        Report(engine::LogType::Error, "Remote Logger - Error: Google Script Url is empty; nothing is sent");
    else if (!HasHttpsScheme(address))
        Report(engine::LogType::Error, "Remote Logger - Error: the endpoint is not an HTTPS address; nothing is sent");
    else if (address.find_first_of("?#") != std::string::npos)
        Report(engine::LogType::Error, "Remote Logger - Error: the endpoint carries a query; nothing is sent");
    else
        return address;
    return {};
}

// The flag covers just this one write, and works because Queue, called by the log during the
// write, returns early while it is set.
void RemoteLogger::Report(engine::LogType type, std::string_view message)
{
    reporting_ = true;
    engine::Log::Write(type, message, {});
    reporting_ = false;
}

void RemoteLogger::Queue(const std::string& message, const std::string& stackTrace, engine::LogType type)
{
    if (reporting_)
        return;
    std::optional<std::string> form = MessageForm(engine::DateTimeText::HourMinute(engine::Clock::Now()), message, stackTrace, type);
    if (!form)
        return;
    // At 500 waiting messages the oldest is removed before the new one is added, so the newest 500
    // are kept.
    if (logs_.size() >= kMaxQueuedMessages) {
        logs_.pop_front();
        ++dropped_;
    }
    logs_.push_back(std::move(*form));
}

engine::Sequence RemoteLogger::SendLogs()
{
    while (true) {
        if (logs_.empty()) {
            co_await engine::Wait::NextFrame();
            continue;
        }
        if (dropped_ > 0) {
            // Placed at the front, so the notice leads the next batch and stands where the missing
            // messages would have been. A warning always has a form, so the dereference is valid.
            logs_.push_front(*MessageForm(engine::DateTimeText::HourMinute(engine::Clock::Now()),
                                          fmt::format("Remote Logger - {} older messages were dropped", dropped_), {}, engine::LogType::Warning));
            dropped_ = 0;
        }
        // Looked up again for each batch, so a changed address takes effect without a restart.
        const std::string endpoint = UsableEndpoint();
        if (endpoint.empty())
            co_return;
        // BuildRequest takes the messages off the queue before the answer is known. Messages
        // logged meanwhile join the queue and wait for the next batch.
        inFlight_ = engine::WebRequest::Get(BuildRequest(endpoint, engine::Device::UniqueIdentifier(), logs_));
        co_await engine::Wait::For(inFlight_);
        // Failures are not retried; one warning per session says that messages are being lost.
        if (!inFlight_->succeeded() && !reportedFailure_) {
            reportedFailure_ = true;
            Report(engine::LogType::Warning,
                   fmt::format("Remote Logger - a request failed (code {}); its messages are lost and later failures are not reported", inFlight_->errorCode()));
        }
        inFlight_.reset();
        co_await engine::Wait::NextFrame();
    }
}

// An error "Boom" at 14:05 becomes "Error: 14:05", "Boom" and the stack trace on separate lines.
// Warnings and plain messages leave the trace out. The cut comes last, so the limit covers the
// prefix and the trace as well.
std::optional<std::string> RemoteLogger::MessageForm(std::string_view hourMinute, const std::string& message, const std::string& stackTrace,
                                                     engine::LogType type)
{
    const std::string stamped = fmt::format("{}\n{}", hourMinute, message);
    std::string form;
    switch (type) {
    case engine::LogType::Error: form = fmt::format("{}{}\n{}", error, stamped, stackTrace); break;
    case engine::LogType::Warning: form = fmt::format("{}{}", warning, stamped); break;
    case engine::LogType::Log: form = stamped; break;
    case engine::LogType::Exception: form = fmt::format("{}{}\n{}", exception, stamped, stackTrace); break;
    default: return std::nullopt;
    }
    return CutToBytes(std::move(form), kMaxMessageBytes);
}

// For example, "a b" followed by a line break becomes "a+b%0a". Working on bytes, a non-ASCII
// character gives one escape per UTF-8 byte.
std::string RemoteLogger::Encode(std::string_view text)
{
    std::string encoded;
    encoded.reserve(text.size());
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (IsAsciiLetterOrDigit(byte))
            encoded += c;
        else if (byte == ' ')
            encoded += '+';
        else
            encoded += fmt::format("%{:02x}", byte);
    }
    return encoded;
}

std::string RemoteLogger::BuildRequest(std::string_view endpoint, std::string_view device, std::deque<std::string>& queue)
{
    std::string url = fmt::format("{}{}{}", endpoint, deviceId, Encode(device));
    // Parameter numbers restart at 0 in each request: the address, then "?deviceId=…&p0=…&p1=…",
    // up to p9.
    for (std::size_t i = 0; i < maxParams && !queue.empty(); ++i) {
        const std::string param = fmt::format("{}{}{}{}", p, i, equal, Encode(queue.front()));
        // The first message always goes, so that the queue drains; messages are cut short enough.
        if (i > 0 && url.size() + param.size() > kMaxRequestBytes)
            break;
        // A message leaves the queue only once it is in the address, so one that did not fit opens
        // the next request. Encoding can triple 2000 bytes to 6000, which leaves about 2000 of the
        // 8000 for the address, identifier and parameter name.
        url += param;
        queue.pop_front();
    }
    return url;
}

} // namespace game
