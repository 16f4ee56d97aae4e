#pragma once

#include "engine/core/Ref.h"
#include "engine/scene/Behaviour.h"
#include "engine/sequence/Sequence.h"

namespace game {

class Observer;

// Interstitials on the main screen before a level: the remote variant chooses a delay, and an
// interstitial comes that long after the screen shows, announced by the countdown, and again
// after every outcome for as long as the player stays on the screen. A window that covers the
// screen stops the wait and its closing starts it over; an upgrade bought starts it over.
//
// At most one wait runs at a time, and none once the level has started: a covering window that
// closes, or an ad outcome that arrives, after the start asks for nothing.
class MainScreenInterstitialsController : public engine::Behaviour {
public:
    void StartDelayedInter();
    void StopDelayedInter();

    [[nodiscard]] bool IsWaiting() const { return !_delayedInter.empty(); }

protected:
    void Start() override;
    void OnDestroy() override;

private:
    engine::Sequence DelayedInter(float delay, float countdown);
    void RestartDelayedInter();
    void OnGameStarted();
    void AskForInterstitial();

    engine::SequenceHandle _delayedInter;
    engine::Ref<Observer> hub_;
    bool subscribed_ = false;
    bool levelStarted_ = false;
    int delaySeconds_ = 0;
};

} // namespace game
