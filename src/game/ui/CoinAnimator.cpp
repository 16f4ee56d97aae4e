/*
 * Launches coins one by one from a start point to an end point. Both public overloads end in the
 * Burst sequence, which spaces out the launches, while LaunchCoin takes a coin from the pool,
 * moves it and books its return.
 */
#include "game/ui/CoinAnimator.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/data/TypeRegistry.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/tween/Tweens.h"
#include "game/frame/ObjectPooler.h"

namespace game {

ENGINE_COMPONENT(CoinAnimator) { type.Field("defaultCoinsCount", &CoinAnimator::defaultCoinsCount); }

void CoinAnimator::SpawnMovingCoins(const engine::Transform& from, const engine::Transform& to, float duration)
{
    SpawnMovingCoins(from, to, defaultCoinsCount, duration);
}

void CoinAnimator::SpawnMovingCoins(const engine::Transform& from, const engine::Transform& to, int coinsCount, float duration)
{
    // Written as a negated comparison so that a NaN duration is refused along with negative ones.
    // The count test also protects the division by coinsCount in Burst.
    if (coinsCount <= 0 || !(duration >= 0.0f))
        return;
    // The sequence outlives this call, so it gets Refs by value instead of the caller's
    // references.
    StartSequence(Burst(engine::Ref<const engine::Transform>(&from), engine::Ref<const engine::Transform>(&to), coinsCount, duration));
}

float CoinAnimator::FlightSeconds(int coinsCount, float duration)
{
    // A burst of one coin would fly for ever with the halved count of a larger burst.
    return duration / static_cast<float>(std::max(1, coinsCount / 2));
}

engine::Sequence CoinAnimator::Burst(engine::Ref<const engine::Transform> from, engine::Ref<const engine::Transform> to, int coinsCount, float duration)
{
    // For 15 coins and 1.5 seconds, a flight lasts 1.5 / 7, about 0.21 seconds, and launches are
    // 0.1 seconds apart, so flights overlap.
    const float flight = FlightSeconds(coinsCount, duration);
    const float gap = duration / static_cast<float>(coinsCount);
    for (int coin = 0; coin < coinsCount; ++coin) {
        // Looked up again for each coin: a moved end point affects later coins, but not those
        // already flying.
        const engine::Transform* start = from.Get();
        const engine::Transform* end = to.Get();
        if (start == nullptr || end == nullptr)
            co_return;
        LaunchCoin(*start, *end, flight);
        co_await engine::Wait::Seconds(gap);
    }
}

void CoinAnimator::LaunchCoin(const engine::Transform& from, const engine::Transform& to, float flightSeconds)
{
    ObjectPooler* pooler = ObjectPooler::Instance();
    engine::GameObject* coin = pooler != nullptr ? pooler->SpawnObject(kCoinPool) : nullptr;
    if (coin == nullptr)
        return;
    coin->transform().SetParent(&transform(), true);
    // Set after the parent, so that parenting cannot shift the start point.
    coin->transform().SetPosition(from.position());
    engine::Tweens::Move(coin->transform(), to.position(), flightSeconds);
    // The return uses the same time as the move; a shorter one would cut the flight off, a longer
    // one would leave the coin lying at the end point.
    pooler->DelayedReturnObject(*coin, coin->name(), flightSeconds);
}

} // namespace game
