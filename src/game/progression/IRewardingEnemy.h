#pragma once

namespace game {

// What defeating an enemy pays. Every enemy implements it; the level reward counts the enemies
// placed in the level through it.
class IRewardingEnemy {
public:
    virtual ~IRewardingEnemy() = default;
    [[nodiscard]] virtual int RewardForKill() const = 0;
};

} // namespace game
