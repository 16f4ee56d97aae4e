/*
 * Races the publisher SDK's readiness report against a real-time timeout. The flag reported_ links
 * the two paths: it lets only the first report through and silences a timeout that ends after it.
 */
#include "game/remote/RemoteReadiness.h"

#include <cmath>

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "platform/Services.h"

namespace game {

void RemoteReadiness::Listen(engine::Behaviour& owner, std::string configName, float timeoutSeconds, std::function<void()> onReady,
                             std::function<void()> onTimeout)
{
    // Stored before the listener is added, since an SDK that is already ready still calls it.
    configName_ = std::move(configName);
    onReady_ = std::move(onReady);
    onTimeout_ = std::move(onTimeout);
    // Zero is accepted; NaN, infinity and negative values get the default wait.
    if (!std::isfinite(timeoutSeconds) || timeoutSeconds < 0) {
        engine::Log::Error("Remote config {} on '{}': readinessTimeoutSeconds {} is not a duration; waiting {} s", configName_, owner.gameObject().name(),
                           timeoutSeconds, kDefaultTimeoutSeconds);
        timeoutSeconds = kDefaultTimeoutSeconds;
    }
    platform::Services::Publisher().AddReadyListener([this] { OnReport(); }, &owner);
    owner.StartSequence(WaitForTimeout(timeoutSeconds));
}

void RemoteReadiness::OnReport()
{
    if (reported_)
        return;
    // Set before the callback runs, so a report arriving during onReady_ is ignored.
    reported_ = true;
    if (onReady_)
        onReady_();
}

engine::Sequence RemoteReadiness::WaitForTimeout(float seconds)
{
    co_await engine::Wait::RealSeconds(seconds);
    if (reported_)
        co_return;
    // reported_ stays false here, so a late report still runs onReady_.
    timedOut_ = true;
    engine::Log::Warning("Remote config {}: the publisher SDK has not reported readiness after {} s; playing with the default until it does",
                         configName_, seconds);
    if (onTimeout_)
        onTimeout_();
}

} // namespace game
