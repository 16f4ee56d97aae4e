#pragma once

#include "engine/core/Ref.h"
#include "game/frame/Singleton.h"

namespace engine {
class Transform;
}

namespace game {

// Flying coins: a burst of pooled "CoinUI" icons, one after the other, from where money was
// earned to its counter. The coins are children of this object while they fly.
class CoinAnimator : public Singleton<CoinAnimator> {
public:
    static constexpr const char* kCoinPool = "CoinUI";

    int defaultCoinsCount = 15;

    // The default burst.
    void SpawnMovingCoins(const engine::Transform& from, const engine::Transform& to, float duration);
    // Coins start duration ÷ count seconds apart (game time); each flies duration ÷ (count ÷ 2)
    // seconds, at least duration ÷ 1 for bursts of one coin, and goes back to its pool on landing.
    // The burst stops when either end point is destroyed.
    void SpawnMovingCoins(const engine::Transform& from, const engine::Transform& to, int coinsCount, float duration);

    // The flight of one coin of a burst of `coinsCount`.
    [[nodiscard]] static float FlightSeconds(int coinsCount, float duration);

private:
    engine::Sequence Burst(engine::Ref<const engine::Transform> from, engine::Ref<const engine::Transform> to, int coinsCount, float duration);
    void LaunchCoin(const engine::Transform& from, const engine::Transform& to, float flightSeconds);
};

} // namespace game
