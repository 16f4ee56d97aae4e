#pragma once

#include <cstdint>

#include "engine/core/Ref.h"
#include "engine/scene/Behaviour.h"
#include "engine/sequence/Sequence.h"

namespace game {

class ControlPoint;
class Observer;
class Player;

// Interstitials inside a level: after every, or every second, control point that held enemies,
// as the remote variant says, never after the last fighting point (the level's end has its own)
// and never on the first shown level. Each ask is announced by the countdown.
class MidLevelInterstitialsController : public engine::Behaviour {
public:
    void TryShowInter(ControlPoint& passedPoint);

    [[nodiscard]] std::int32_t PassedPointsCount() const { return passedPointsCountHelper; }
    [[nodiscard]] const ControlPoint* LastControlPoint() const { return lastControlPoint.Get(); }

protected:
    void Start() override;
    void OnDestroy() override;

private:
    engine::Sequence SetUpAfterAFrame();
    void FindLastFightingPoint();
    void AskForInterstitial();
    engine::Sequence ShowAfterCountdown(float countdown);

    engine::Ref<Player> player;
    std::int32_t passedPointsCountHelper = 0;
    engine::Ref<ControlPoint> lastControlPoint;

    engine::Ref<Observer> hub_;
    // One ask at a time: a point passed during a countdown adds no second interstitial.
    engine::SequenceHandle pendingAsk_;
};

} // namespace game
