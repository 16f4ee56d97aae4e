/*
 * Plays the publisher SDK in process, driven by settings and one callback queue. Initialize leads
 * to BecomeReady after a number of frames, and that in turn schedules cross-promotion readiness.
 * Level ends are recorded and journaled at once, then answered either on the next frame or when
 * their screen closes. Screens wait in a deque whose front is the visible one; closing by
 * countdown and closing by hand both go through EndFrontScreen, which starts the next.
 */
#include "platform/publisher/SimulatedPublisherSdk.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "platform/EventJournal.h"

namespace platform {

namespace {

const char* JournalType(LevelReport::Kind kind)
{
    switch (kind) {
    case LevelReport::Kind::Started: return "levelStarted";
    case LevelReport::Kind::Completed: return "levelCompleted";
    case LevelReport::Kind::Failed: return "levelFailed";
    }
    // Reached only if the kind holds a value outside the enumerators.
    return "level";
}

// Runs each listener once, in order; the list is taken first, so a listener that adds another
// one sends it down the late-listener path instead of into this walk.
void CallOnce(std::vector<OwnedCallback>& listeners, std::string_view where)
{
    const std::vector<OwnedCallback> taken = std::move(listeners);
    listeners.clear();
    for (const OwnedCallback& listener : taken)
        listener.RunGuarded(where);
}

} // namespace

SimulatedPublisherSdk::SimulatedPublisherSdk(PublisherSettings settings, bool screensCloseThemselves, std::shared_ptr<EventJournal> journal)
    : settings_(std::move(settings)), screensCloseThemselves_(screensCloseThemselves), journal_(std::move(journal))
{
}

SimulatedPublisherSdk::~SimulatedPublisherSdk() = default;

void SimulatedPublisherSdk::Initialize()
{
    // Without this guard a second call would post BecomeReady again, and with it a second
    // cross-promotion countdown.
    if (initialized_) {
        engine::Log::Warning("Publisher SDK: initialised twice; the second call changes nothing");
        return;
    }
    initialized_ = true;
    queue_.Post(Delay::Frames(settings_.readyAfterFrames), [this] { BecomeReady(); });
}

void SimulatedPublisherSdk::BecomeReady()
{
    // Set before the listeners run, so that they can already read remote values. It also sends a
    // listener added from inside another one to the queue; with the flag still false it would join
    // a list that is not walked again.
    ready_ = true;
    engine::Log::Info("Publisher SDK ready ({} remote values)", settings_.values.Count());
    CallOnce(readyListeners_, "a publisher readiness listener");
    // The delay counts from readiness, not from Initialize. With cross-promotion switched off
    // nothing is posted, and listeners for it stay in their list uncalled.
    if (settings_.crossPromotion)
        queue_.Post(Delay::RealSeconds(settings_.crossPromoReadySeconds), [this] { MakeCrossPromoReady(); });
}

void SimulatedPublisherSdk::AddReadyListener(Callback listener, const engine::Object* owner)
{
    OwnedCallback callback(std::move(listener), owner);
    if (!ready_) {
        readyListeners_.push_back(std::move(callback));
        return;
    }
    queue_.Post(Delay::NextFrame(), [callback] { callback.RunGuarded("a publisher readiness listener"); });
}

std::int32_t SimulatedPublisherSdk::GetRemoteInt(std::string_view key, std::int32_t defaultValue) const
{
    // The values are loaded from construction on, but are withheld until readiness, as if the
    // server had not answered yet.
    if (!ready_)
        return defaultValue;
    return settings_.values.Int(key).value_or(defaultValue);
}

float SimulatedPublisherSdk::GetRemoteFloat(std::string_view key, float defaultValue) const
{
    if (!ready_)
        return defaultValue;
    return settings_.values.Float(key).value_or(defaultValue);
}

bool SimulatedPublisherSdk::IsAdvertisingTrackingEnabled() const
{
    if (!settings_.advertisingTracking)
        return false;
    // When authorisation is required this stays false until the answer arrives and grants it;
    // otherwise the flag in the settings decides alone.
    return !settings_.trackingAuthorizationRequired || authorizationGranted_;
}

void SimulatedPublisherSdk::LevelStarted(std::int32_t shownLevel)
{
    const LevelReport report{LevelReport::Kind::Started, shownLevel, {}};
    reports_.push_back(report);
    Journal(report);
}

void SimulatedPublisherSdk::LevelCompleted(std::int64_t shownLevel, Callback onDone, std::string_view levelName, const engine::Object* owner)
{
    ReportLevelEnd({LevelReport::Kind::Completed, shownLevel, std::string(levelName)}, OwnedCallback(std::move(onDone), owner));
}

void SimulatedPublisherSdk::LevelFailed(std::int64_t shownLevel, Callback onDone, std::string_view levelName, const engine::Object* owner)
{
    ReportLevelEnd({LevelReport::Kind::Failed, shownLevel, std::string(levelName)}, OwnedCallback(std::move(onDone), owner));
}

void SimulatedPublisherSdk::ReportLevelEnd(LevelReport report, OwnedCallback onDone)
{
    reports_.push_back(report);
    Journal(report);
    // Without a screen the callback still goes through the queue, so it never runs inside the
    // report call.
    if (settings_.levelReportScreenSeconds <= 0) {
        queue_.Post(Delay::NextFrame(), [onDone] { onDone.RunGuarded("a level report callback"); });
        return;
    }
    const auto kind = report.kind == LevelReport::Kind::Completed ? PublisherScreen::Kind::LevelCompleted : PublisherScreen::Kind::LevelFailed;
    QueueScreen({kind, report.levelName, settings_.levelReportScreenSeconds, std::move(onDone)});
}

void SimulatedPublisherSdk::Journal(const LevelReport& report)
{
    if (!journal_)
        return;
    nlohmann::json line = {{"type", JournalType(report.kind)}, {"level", report.shownLevel}};
    if (report.kind != LevelReport::Kind::Started)
        line["name"] = report.levelName;
    journal_->Append(line);
}

void SimulatedPublisherSdk::RequestTrackingAuthorization()
{
    // The answered flag is set only when the posted answer runs, so two requests in the same frame
    // post two answers; both store the same value from the settings.
    if (!settings_.trackingAuthorizationRequired || authorizationAnswered_)
        return;
    queue_.Post(Delay::NextFrame(), [this] {
        authorizationAnswered_ = true;
        authorizationGranted_ = settings_.trackingAuthorizationGranted;
        engine::Log::Info("Publisher SDK: tracking authorisation {}", authorizationGranted_ ? "granted" : "denied");
    });
}

void SimulatedPublisherSdk::OpenPrivacyScreen()
{
    QueueScreen({PublisherScreen::Kind::Privacy, {}, settings_.privacyScreenSeconds, {}});
}

void SimulatedPublisherSdk::AddCrossPromoReadyListener(Callback listener, const engine::Object* owner)
{
    OwnedCallback callback(std::move(listener), owner);
    if (!crossPromoReady_) {
        crossPromoListeners_.push_back(std::move(callback));
        return;
    }
    queue_.Post(Delay::NextFrame(), [callback] { callback.RunGuarded("a cross-promotion listener"); });
}

void SimulatedPublisherSdk::MakeCrossPromoReady()
{
    // Set before the walk for the same reason as in BecomeReady: a listener added by another one
    // is then posted for the next frame.
    crossPromoReady_ = true;
    CallOnce(crossPromoListeners_, "a cross-promotion listener");
}

void SimulatedPublisherSdk::QueueScreen(Screen screen)
{
    screens_.push_back(std::move(screen));
    // A size of 1 means the deque was empty and this screen is now the front. Otherwise it waits,
    // and EndFrontScreen starts it when its turn comes.
    if (screens_.size() == 1)
        StartFrontScreen();
}

void SimulatedPublisherSdk::StartFrontScreen()
{
    // The countdown starts when a screen reaches the front, so time spent waiting behind another
    // screen does not count against it.
    frontStartedAt_ = queue_.Now();
    frontAutoClose_ = 0;
    if (screensCloseThemselves_)
        frontAutoClose_ = queue_.Post(Delay::RealSeconds(screens_.front().seconds), [this] { EndFrontScreen(); });
}

void SimulatedPublisherSdk::EndFrontScreen()
{
    // Moved out first, because pop_front destroys the screen that holds the callback.
    OwnedCallback onClosed = std::move(screens_.front().onClosed);
    screens_.pop_front();
    // Drops the countdown of a screen closed by hand. With two 5-second screens and the first
    // closed after 2, the leftover callback would otherwise end the second one after only 3
    // seconds. This must happen before StartFrontScreen overwrites the id.
    queue_.Cancel(frontAutoClose_);
    // The screen goes at once; whoever waits on it hears so at the next frame, never inside the
    // close button's call.
    queue_.Post(Delay::NextFrame(), [onClosed] { onClosed.RunGuarded("a level report callback"); });
    if (!screens_.empty())
        StartFrontScreen();
}

std::optional<PublisherScreen> SimulatedPublisherSdk::CurrentScreen() const
{
    if (screens_.empty())
        return std::nullopt;
    const Screen& front = screens_.front();
    // A 2-second screen started at 10 has 0.5 left at 11.5. Past 12 the difference turns negative,
    // which happens when a screen waits to be closed by hand, so it is held at 0.
    const double remaining = std::max(0.0, frontStartedAt_ + front.seconds - queue_.Now());
    return PublisherScreen{front.kind, front.detail, remaining};
}

void SimulatedPublisherSdk::CloseCurrentScreen()
{
    if (!screens_.empty())
        EndFrontScreen();
}

} // namespace platform
