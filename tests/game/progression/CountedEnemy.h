#pragma once

#include "engine/scene/Behaviour.h"
#include "game/progression/IRewardingEnemy.h"

namespace game::testing {

// An enemy that only counts towards the level's reward, for tests of the reward and its offer.
class CountedEnemy : public engine::Behaviour, public IRewardingEnemy {
public:
    explicit CountedEnemy(int reward = 0) : reward_(reward) {}
    [[nodiscard]] int RewardForKill() const override { return reward_; }

private:
    int reward_;
};

} // namespace game::testing
