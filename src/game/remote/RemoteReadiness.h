#pragma once

#include <functional>
#include <string>

#include "engine/scene/Behaviour.h"
#include "engine/sequence/Sequence.h"

namespace game {

// How a configuration object learns that the publisher SDK's remote values can be read.
//
// The first readiness report runs `onReady`; later reports run nothing, so a second report
// cannot switch values or set dimensions twice. A listener added after the SDK became ready is
// still called once (the SDK promises it). When no report has come `timeoutSeconds` of real time
// after Listen, `onTimeout` runs once with a warning naming the configuration; a report that
// comes later still runs `onReady`. Both callbacks belong to the owner and end with it.
class RemoteReadiness {
public:
    static constexpr float kDefaultTimeoutSeconds = 10.0f;

    void Listen(engine::Behaviour& owner, std::string configName, float timeoutSeconds, std::function<void()> onReady,
                std::function<void()> onTimeout);

    [[nodiscard]] bool reported() const { return reported_; }
    [[nodiscard]] bool timedOut() const { return timedOut_; }

private:
    void OnReport();
    engine::Sequence WaitForTimeout(float seconds);

    std::string configName_;
    std::function<void()> onReady_;
    std::function<void()> onTimeout_;
    bool reported_ = false;
    bool timedOut_ = false;
};

} // namespace game
