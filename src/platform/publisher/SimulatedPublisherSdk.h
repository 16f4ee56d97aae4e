/*
 * Declares a publisher SDK that keeps its whole state in one object and defers its callbacks
 * through a single queue. Three flows share that queue: readiness followed by cross-promotion, the
 * answer to the tracking prompt, and the screens shown one at a time. Initialize has to be called
 * for the first flow to start; level reports, the tracking prompt and screens work without it.
 */
#pragma once

#include <deque>
#include <memory>
#include <vector>

#include "platform/CallbackQueue.h"
#include "platform/OwnedCallback.h"
#include "platform/publisher/IPublisherSdk.h"
#include "platform/publisher/LevelReport.h"
#include "platform/publisher/PublisherSettings.h"

namespace platform {

// A forward declaration is enough here, since the header only holds a shared_ptr to the journal.
class EventJournal;

// The in-process publisher SDK. Readiness comes `readyAfterFrames` frames after Initialize;
// remote values and flags come from its settings (the server's answer file); level reports are
// kept and written to the journal; the level report and privacy screens are placeholders that
// take their turn one after the other. With `screensCloseThemselves` (headless runs) a screen
// ends when its countdown does; otherwise it waits for CloseCurrentScreen.
class SimulatedPublisherSdk final : public IPublisherSdk {
public:
    // A null journal is allowed: reports are then kept in memory only.
    explicit SimulatedPublisherSdk(PublisherSettings settings, bool screensCloseThemselves = true,
                                   std::shared_ptr<EventJournal> journal = nullptr);
    ~SimulatedPublisherSdk() override;

    void Initialize() override;
    void AddReadyListener(Callback listener, const engine::Object* owner = nullptr) override;
    [[nodiscard]] bool IsReady() const override { return ready_; }

    [[nodiscard]] std::int32_t GetRemoteInt(std::string_view key, std::int32_t defaultValue) const override;
    [[nodiscard]] float GetRemoteFloat(std::string_view key, float defaultValue) const override;

    // Answers from the settings even before readiness, unlike CanShowInterstitial.
    [[nodiscard]] bool IsAnalyticsTrackingEnabled() const override { return settings_.analyticsTracking; }
    [[nodiscard]] bool IsAdvertisingTrackingEnabled() const override;
    [[nodiscard]] bool CanShowInterstitial() const override { return ready_ && settings_.interstitialsAllowed; }

    void LevelStarted(std::int32_t shownLevel) override;
    void LevelCompleted(std::int64_t shownLevel, Callback onDone, std::string_view levelName, const engine::Object* owner = nullptr) override;
    void LevelFailed(std::int64_t shownLevel, Callback onDone, std::string_view levelName, const engine::Object* owner = nullptr) override;

    [[nodiscard]] bool IsChinaBuild() const override { return settings_.chinaBuild; }
    [[nodiscard]] bool IsTrackingAuthorizationRequired() const override { return settings_.trackingAuthorizationRequired; }
    void RequestTrackingAuthorization() override;
    void OpenPrivacyScreen() override;

    void AddCrossPromoReadyListener(Callback listener, const engine::Object* owner = nullptr) override;

    [[nodiscard]] std::optional<PublisherScreen> CurrentScreen() const override;
    void CloseCurrentScreen() override;

    // Refers to the live list, which grows with each report, so a later report may invalidate
    // iterators and element references taken from it.
    [[nodiscard]] const std::vector<LevelReport>& levelReports() const { return reports_; }
    [[nodiscard]] bool IsCrossPromoReady() const { return crossPromoReady_; }
    [[nodiscard]] const PublisherSettings& settings() const { return settings_; }

private:
    // One screen waiting or showing. `seconds` is its full duration, not what remains, and
    // `onClosed` is left empty for the privacy screen.
    struct Screen {
        PublisherScreen::Kind kind;
        std::string detail;
        double seconds;
        OwnedCallback onClosed;
    };

    void BecomeReady();
    void MakeCrossPromoReady();
    void ReportLevelEnd(LevelReport report, OwnedCallback onDone);
    void Journal(const LevelReport& report);
    void QueueScreen(Screen screen);
    void StartFrontScreen();
    void EndFrontScreen();

    PublisherSettings settings_;
    bool screensCloseThemselves_;
    std::shared_ptr<EventJournal> journal_;

    bool initialized_ = false;
    bool ready_ = false;
    bool crossPromoReady_ = false;
    bool authorizationAnswered_ = false;
    // Matters only while the settings require authorisation; it stays false until the posted
    // answer runs.
    bool authorizationGranted_ = false;
    // Holds only listeners added before readiness; BecomeReady empties it, and later ones go
    // straight to the queue.
    std::vector<OwnedCallback> readyListeners_;
    std::vector<OwnedCallback> crossPromoListeners_;
    std::vector<LevelReport> reports_;

    // The front is the screen being shown, and the rest wait in the order they were queued.
    std::deque<Screen> screens_;
    // Queue time at which the front screen began; meaningful only while `screens_` is not empty.
    double frontStartedAt_ = 0;
    // The pending countdown of the front screen, or 0 when the screen waits to be closed by hand.
    CallbackQueue::Id frontAutoClose_ = 0;

    // Declared last, so it is destroyed first, while the members its callbacks reach through
    // `this` still exist. Keep it below them.
    CallbackQueue queue_;
};

} // namespace platform
