#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace engine {
class Object;
}

namespace platform {

// What the window draws while the publisher SDK shows a screen of its own (a level report
// screen, the privacy screen).
struct PublisherScreen {
    enum class Kind { LevelCompleted, LevelFailed, Privacy };
    Kind kind = Kind::Privacy;
    std::string detail;           // the level report name; empty for the privacy screen
    double remainingSeconds = 0;  // countdown until it ends by itself (0 once it waits for Close)
};

// The publisher SDK: readiness, remote values, level reports, interstitial gating, tracking and
// privacy prompts, cross-promotion.
//
// Every callback arrives on the main thread at the begin of a later frame, never inside the call
// that caused it. A callback given an owner object is skipped once that object is destroyed.
class IPublisherSdk {
public:
    using Callback = std::function<void()>;

    virtual ~IPublisherSdk() = default;

    // Starts the SDK; readiness follows some frames later. A second call changes nothing.
    virtual void Initialize() = 0;
    // Each listener is called once, in registration order, when the SDK becomes ready; a
    // listener added after that is called on the next frame.
    virtual void AddReadyListener(Callback listener, const engine::Object* owner = nullptr) = 0;
    [[nodiscard]] virtual bool IsReady() const = 0;

    // The server's value for `key`, or exactly `defaultValue` when it has none (also before
    // readiness, when nothing has been fetched yet).
    [[nodiscard]] virtual std::int32_t GetRemoteInt(std::string_view key, std::int32_t defaultValue) const = 0;
    [[nodiscard]] virtual float GetRemoteFloat(std::string_view key, float defaultValue) const = 0;

    [[nodiscard]] virtual bool IsAnalyticsTrackingEnabled() const = 0;
    [[nodiscard]] virtual bool IsAdvertisingTrackingEnabled() const = 0;
    // The SDK's own pacing: whether an interstitial may be shown now.
    [[nodiscard]] virtual bool CanShowInterstitial() const = 0;

    virtual void LevelStarted(std::int32_t shownLevel) = 0;
    // `onDone` is called exactly once, later, after whatever screens the SDK shows first.
    virtual void LevelCompleted(std::int64_t shownLevel, Callback onDone, std::string_view levelName, const engine::Object* owner = nullptr) = 0;
    virtual void LevelFailed(std::int64_t shownLevel, Callback onDone, std::string_view levelName, const engine::Object* owner = nullptr) = 0;

    [[nodiscard]] virtual bool IsChinaBuild() const = 0;
    [[nodiscard]] virtual bool IsTrackingAuthorizationRequired() const = 0;
    // The answer changes the advertising tracking flag later; the game does not wait for it.
    virtual void RequestTrackingAuthorization() = 0;
    virtual void OpenPrivacyScreen() = 0;

    // Called once when cross-promotion content is ready (on the next frame when it already is).
    // Listeners accumulate: each one added is called.
    virtual void AddCrossPromoReadyListener(Callback listener, const engine::Object* owner = nullptr) = 0;

    // For the window: the SDK screen on top, if any, and the player's close button.
    [[nodiscard]] virtual std::optional<PublisherScreen> CurrentScreen() const = 0;
    virtual void CloseCurrentScreen() = 0;
};

} // namespace platform
