/*
 * Keeps one slot for each outside service and hands out references from it. A getter on an empty
 * slot builds an inert implementation there, so callers get an object in any case and need no null
 * check. Install replaces what a slot holds, InstallStandIns loads the settings and fills all four
 * slots with simulated services, and UninstallAll empties them again. A reference from a getter is
 * valid until its slot is next replaced, so it should not be kept across an install.
 */
#include "platform/Services.h"

#include "engine/core/Log.h"
#include "engine/data/Content.h"
#include "platform/EventJournal.h"
#include "platform/ads/SimulatedAdMediation.h"
#include "platform/analytics/JsonLinesAnalytics.h"
#include "platform/publisher/SimulatedPublisherSdk.h"
#include "platform/review/SimulatedReviewService.h"

namespace platform {

namespace {

// Stand-ins for a service nobody installed: a missing installation shows up in the log
// instead of as a crash, and the game sees an SDK that simply never answers.
class InertGuard {
public:
    // Keeps the pointer without copying the text, so the name must outlive the guard; the classes
    // below pass string literals.
    explicit InertGuard(const char* service) : service_(service) {}
    void Note() const
    {
        // One warning per guard, however many calls follow. An inert service built later has a new
        // guard and warns again.
        if (noted_)
            return;
        noted_ = true;
        engine::Log::Warning("No {} is installed; its calls are ignored and it never answers", service_);
    }

private:
    const char* service_;
    // Mutable because Note is const yet has to remember that it has warned.
    mutable bool noted_ = false;
};

// Commands warn once and drop their callbacks, so a caller must not wait for one to continue.
// Queries stay silent: flags answer false and remote values return the default the caller passed
// in.
class InertPublisherSdk final : public IPublisherSdk {
public:
    void Initialize() override { guard_.Note(); }
    void AddReadyListener(Callback, const engine::Object*) override { guard_.Note(); }
    [[nodiscard]] bool IsReady() const override { return false; }
    [[nodiscard]] std::int32_t GetRemoteInt(std::string_view, std::int32_t defaultValue) const override { return defaultValue; }
    [[nodiscard]] float GetRemoteFloat(std::string_view, float defaultValue) const override { return defaultValue; }
    [[nodiscard]] bool IsAnalyticsTrackingEnabled() const override { return false; }
    [[nodiscard]] bool IsAdvertisingTrackingEnabled() const override { return false; }
    [[nodiscard]] bool CanShowInterstitial() const override { return false; }
    void LevelStarted(std::int32_t) override { guard_.Note(); }
    void LevelCompleted(std::int64_t, Callback, std::string_view, const engine::Object*) override { guard_.Note(); }
    void LevelFailed(std::int64_t, Callback, std::string_view, const engine::Object*) override { guard_.Note(); }
    [[nodiscard]] bool IsChinaBuild() const override { return false; }
    [[nodiscard]] bool IsTrackingAuthorizationRequired() const override { return false; }
    void RequestTrackingAuthorization() override { guard_.Note(); }
    void OpenPrivacyScreen() override { guard_.Note(); }
    void AddCrossPromoReadyListener(Callback, const engine::Object*) override { guard_.Note(); }
    [[nodiscard]] std::optional<PublisherScreen> CurrentScreen() const override { return std::nullopt; }
    // Silent, since CurrentScreen reports no screen that could be closed.
    void CloseCurrentScreen() override {}

private:
    InertGuard guard_{"publisher SDK"};
};

// Load and show requests only reach the guard, and both readiness queries answer false, so code
// that asks before showing an ad takes its no-ad path.
class InertAdMediation final : public IAdMediation {
public:
    void SetTrackNetworkState(bool) override { guard_.Note(); }
    void SetAdaptersDebug(bool) override { guard_.Note(); }
    void ValidateIntegration() override { guard_.Note(); }
    void LoadBanner(BannerSize, BannerPosition) override { guard_.Note(); }
    void DisplayBanner() override { guard_.Note(); }
    void HideBanner() override { guard_.Note(); }
    void LoadInterstitial() override { guard_.Note(); }
    [[nodiscard]] bool IsInterstitialReady() const override { return false; }
    void ShowInterstitial() override { guard_.Note(); }
    [[nodiscard]] bool IsRewardedVideoAvailable() const override { return false; }
    void ShowRewardedVideo(std::string_view) override { guard_.Note(); }
    [[nodiscard]] std::optional<AdScreen> CurrentAd() const override { return std::nullopt; }
    void CloseCurrentAd() override {}
    [[nodiscard]] bool IsBannerVisible() const override { return false; }

private:
    InertGuard guard_{"ad mediation SDK"};
};

// Events and dimensions are dropped after the single warning; nothing is stored for a service
// installed later.
class InertAnalytics final : public IAnalytics {
public:
    void DesignEvent(std::string_view) override { guard_.Note(); }
    void SetCustomDimension01(std::string_view) override { guard_.Note(); }

private:
    InertGuard guard_{"analytics SDK"};
};

// Operations of an absent review service never end, as with a store that never answers.
class InertReviewService final : public IReviewService {
public:
    [[nodiscard]] std::shared_ptr<ReviewOperation> RequestReviewFlow() override
    {
        // The caller still gets a real operation object rather than null, so it can hold and poll
        // it; nothing here completes it.
        guard_.Note();
        return std::make_shared<ReviewOperation>();
    }
    [[nodiscard]] std::shared_ptr<ReviewOperation> LaunchReviewFlow(const ReviewInfo&) override
    {
        guard_.Note();
        return std::make_shared<ReviewOperation>();
    }
    [[nodiscard]] std::optional<ReviewPrompt> CurrentPrompt() const override { return std::nullopt; }
    void ClosePrompt() override {}

private:
    InertGuard guard_{"review service"};
};

// Owns the current implementation of one interface, with Inert as the fallback. Inert must derive
// from Interface and be default constructible.
template <typename Interface, typename Inert>
class Slot {
public:
    Interface& Get()
    {
        // Built on first need and then kept, so repeated calls reach the same inert object and its
        // warning appears once.
        if (!installed_)
            installed_ = std::make_unique<Inert>();
        return *installed_;
    }
    // Null is allowed and empties the slot; the next Get then builds a fresh inert service.
    void Set(std::unique_ptr<Interface> service) { installed_ = std::move(service); }

private:
    std::unique_ptr<Interface> installed_;
};

// Members are destroyed in reverse order, so at exit the review service goes first and the
// publisher last.
struct Installed {
    Slot<IPublisherSdk, InertPublisherSdk> publisher;
    Slot<IAdMediation, InertAdMediation> ads;
    Slot<IAnalytics, InertAnalytics> analytics;
    Slot<IReviewService, InertReviewService> review;
};

// A function-local static is built on first use, so the getters also work during the start-up of
// other statics.
Installed& Registry()
{
    static Installed installed;
    return installed;
}

// An explicit path is used as given; an empty one falls back to the named file under the content
// root.
std::filesystem::path OrContentFile(const std::filesystem::path& given, const char* contentFile)
{
    return given.empty() ? engine::Content::Root() / contentFile : given;
}

} // namespace

IPublisherSdk& Services::Publisher() { return Registry().publisher.Get(); }
IAdMediation& Services::Ads() { return Registry().ads.Get(); }
IAnalytics& Services::Analytics() { return Registry().analytics.Get(); }
IReviewService& Services::Review() { return Registry().review.Get(); }

// Replacing a service first empties the slot, so the old one is gone before the new one can
// be reached and its pending answers never arrive.
void Services::Install(std::unique_ptr<IPublisherSdk> service)
{
    // A single Set would not do: unique_ptr stores the new pointer before deleting the old object,
    // so the old destructor could already reach its successor. The incoming service was
    // constructed earlier, while the old one was still in place.
    Registry().publisher.Set(nullptr);
    Registry().publisher.Set(std::move(service));
}

void Services::Install(std::unique_ptr<IAdMediation> service)
{
    Registry().ads.Set(nullptr);
    Registry().ads.Set(std::move(service));
}

void Services::Install(std::unique_ptr<IAnalytics> service)
{
    Registry().analytics.Set(nullptr);
    Registry().analytics.Set(std::move(service));
}

void Services::Install(std::unique_ptr<IReviewService> service)
{
    Registry().review.Set(nullptr);
    Registry().review.Set(std::move(service));
}

void Services::InstallStandIns(const StandInOptions& options)
{
    std::shared_ptr<EventJournal> journal;
    if (!options.dataDir.empty())
        journal = std::make_shared<EventJournal>(options.dataDir / EventJournal::kFileName);

    // Both settings files are loaded before the first install, so a load that throws leaves the
    // installed services as they were.
    PublisherSettings publisher = PublisherSettings::Load(OrContentFile(options.remoteConfigFile, "remote-config.json"));
    AdSettings ads = AdSettings::Load(OrContentFile(options.adSettingsFile, "ads.json"));
    // Applied after loading, so the option wins over the seed in the settings.
    if (options.adSeed)
        ads.seed = *options.adSeed;

    Install<SimulatedPublisherSdk>(std::move(publisher), options.headless, journal);
    Install<SimulatedAdMediation>(std::move(ads), options.headless);
    Install<JsonLinesAnalytics>(journal);
    // Review settings are the defaults; unlike the two above, no file is read for them.
    Install<SimulatedReviewService>(ReviewSettings{}, options.headless);
}

void Services::UninstallAll()
{
    // The typed empty pointer picks the overload; a bare nullptr would fit all four equally. Each
    // call destroys the service and leaves its slot empty, so a later getter returns an inert one.
    Install(std::unique_ptr<IPublisherSdk>());
    Install(std::unique_ptr<IAdMediation>());
    Install(std::unique_ptr<IAnalytics>());
    Install(std::unique_ptr<IReviewService>());
}

} // namespace platform
