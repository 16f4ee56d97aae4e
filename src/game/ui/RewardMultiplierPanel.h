#pragma once

#include <functional>

#include "engine/core/Ref.h"
#include "engine/scene/Behaviour.h"

namespace game {

class RewardedMultiplierIndicator;

// The level reward offer: multiply (a rewarded video, then the reward times the pointer's
// multiplier) or no thanks (the plain reward, maybe an interstitial). Pays the reward exactly
// once, whatever the buttons and the ad network deliver.
class RewardMultiplierPanel : public engine::Behaviour {
public:
    using Callback = std::function<void()>;

    engine::Ref<RewardedMultiplierIndicator> multiplierIndicator;

    [[nodiscard]] RewardedMultiplierIndicator* MultiplierIndicator() const { return multiplierIndicator.Get(); }

    void StartCount(Callback onRewardMultiplied, Callback onRewardDiscarded);

    void ShowAdNTryMultiplyReward();
    void GetNormalReward();
    void GetMultipliedReward();

    [[nodiscard]] bool RewardPaid() const { return rewardPaid_; }

private:
    // False when the reward has been paid already.
    [[nodiscard]] bool TakePayment();

    Callback OnAccepted;
    Callback OnDiscarded;
    bool rewardPaid_ = false;
};

} // namespace game
