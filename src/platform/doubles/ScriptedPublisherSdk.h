#pragma once

#include <string>
#include <vector>

#include "platform/CallbackQueue.h"
#include "platform/OwnedCallback.h"
#include "platform/doubles/ScriptedAnswer.h"
#include "platform/publisher/IPublisherSdk.h"
#include "platform/publisher/LevelReport.h"
#include "platform/publisher/RemoteValues.h"

namespace platform {

// A publisher SDK for tests: the fields below script it, the records tell what the game did.
//
// Readiness (after Initialize): Succeed calls the listeners after `readyAfterFrames`; Fail and
// Never leave the SDK unready; Twice calls every listener twice; Manual waits for MakeReady.
// Level completed/failed: Succeed answers after `reportAfterFrames`; Fail and Never keep the
// callback; Twice calls it twice; Manual waits for AnswerReport. Cross-promotion content is
// ready with readiness (Succeed), never (Fail, Never), twice, or at MakeCrossPromoReady.
// Before readiness every remote read gives its default, as the real SDK does.
class ScriptedPublisherSdk final : public IPublisherSdk {
public:
    ScriptedAnswer readiness = ScriptedAnswer::Succeed;
    int readyAfterFrames = 1;
    ScriptedAnswer levelReportAnswer = ScriptedAnswer::Succeed;
    int reportAfterFrames = 1;
    ScriptedAnswer crossPromo = ScriptedAnswer::Succeed;

    RemoteValues values;
    bool analyticsTracking = true;
    bool advertisingTracking = true;
    bool interstitialAllowed = true;
    bool chinaBuild = false;
    bool trackingAuthorizationRequired = false;

    // Manual releases; each answer arrives at the next frame begin.
    void MakeReady();
    void MakeCrossPromoReady();
    [[nodiscard]] std::size_t PendingReportCount() const { return heldReports_.size(); }
    // Answers the held report at `index` (0 = the oldest still held).
    void AnswerReport(std::size_t index);

    // What the game did.
    [[nodiscard]] const std::vector<LevelReport>& levelReports() const { return reports_; }
    [[nodiscard]] int initializeCalls() const { return initializeCalls_; }
    [[nodiscard]] int trackingRequests() const { return trackingRequests_; }
    [[nodiscard]] int privacyScreensOpened() const { return privacyScreensOpened_; }
    [[nodiscard]] std::size_t readyListenerCount() const { return readyListeners_.size(); }
    [[nodiscard]] std::size_t crossPromoListenerCount() const { return crossPromoListeners_.size(); }

    void Initialize() override;
    void AddReadyListener(Callback listener, const engine::Object* owner = nullptr) override;
    [[nodiscard]] bool IsReady() const override { return ready_; }
    [[nodiscard]] std::int32_t GetRemoteInt(std::string_view key, std::int32_t defaultValue) const override;
    [[nodiscard]] float GetRemoteFloat(std::string_view key, float defaultValue) const override;
    [[nodiscard]] bool IsAnalyticsTrackingEnabled() const override { return analyticsTracking; }
    [[nodiscard]] bool IsAdvertisingTrackingEnabled() const override { return advertisingTracking; }
    [[nodiscard]] bool CanShowInterstitial() const override { return interstitialAllowed; }
    void LevelStarted(std::int32_t shownLevel) override;
    void LevelCompleted(std::int64_t shownLevel, Callback onDone, std::string_view levelName, const engine::Object* owner = nullptr) override;
    void LevelFailed(std::int64_t shownLevel, Callback onDone, std::string_view levelName, const engine::Object* owner = nullptr) override;
    [[nodiscard]] bool IsChinaBuild() const override { return chinaBuild; }
    [[nodiscard]] bool IsTrackingAuthorizationRequired() const override { return trackingAuthorizationRequired; }
    void RequestTrackingAuthorization() override { ++trackingRequests_; }
    void OpenPrivacyScreen() override { ++privacyScreensOpened_; }
    void AddCrossPromoReadyListener(Callback listener, const engine::Object* owner = nullptr) override;
    [[nodiscard]] std::optional<PublisherScreen> CurrentScreen() const override { return std::nullopt; }
    void CloseCurrentScreen() override {}

private:
    struct Listener {
        OwnedCallback callback;
        bool called = false;
    };

    void DeliverReadiness();
    void DeliverCrossPromo();
    void ReportLevelEnd(LevelReport report, OwnedCallback onDone);
    // Calls `callback` at `frames` from now, and once more a frame later when answering twice.
    void Answer(const OwnedCallback& callback, int frames, bool twice);

    bool initialized_ = false;
    bool ready_ = false;
    bool crossPromoReady_ = false;
    std::vector<Listener> readyListeners_;
    std::vector<Listener> crossPromoListeners_;
    std::vector<OwnedCallback> heldReports_;
    std::vector<LevelReport> reports_;
    int initializeCalls_ = 0;
    int trackingRequests_ = 0;
    int privacyScreensOpened_ = 0;

    CallbackQueue queue_;
};

} // namespace platform
