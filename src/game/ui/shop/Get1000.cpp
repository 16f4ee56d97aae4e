/*
 * Pays a fixed sum of Money for a watched rewarded video. A press subscribes Reward to the ad
 * manager's reward event and starts the video; the Money is added only when that event is raised.
 */
#include "game/ui/shop/Get1000.h"

#include "engine/data/TypeRegistry.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Button.h"
#include "game/ads/ADManager.h"
#include "game/progression/PlayerWallet.h"
#include "game/ui/CoinAnimator.h"

namespace game {

ENGINE_COMPONENT(Get1000)
{
    type.Field("button", &Get1000::button).Field("coinsMoveFrom", &Get1000::coinsMoveFrom).Field("coinsMoveTo", &Get1000::coinsMoveTo);
}

void Get1000::Awake()
{
    if (engine::Button* pressed = button.Get())
        pressed->onClick().Add(this, &Get1000::TryGet1000ForReward);
}

void Get1000::OnDestroy()
{
    if (engine::Button* pressed = button.Get())
        pressed->onClick().Remove(this, &Get1000::TryGet1000ForReward);
}

void Get1000::TryGet1000ForReward()
{
    ADManager* ads = ADManager::Instance();
    if (ads == nullptr)
        return;
    // Subscribed before the show starts, so a reward raised during the ShowRewardedAd call still
    // finds its listener.
    ads->onRewardedAdRewarded.Add(this, &Get1000::Reward);
    ads->ShowRewardedAd(RewardedVideoPlacement::Shop_Coins);
}

void Get1000::Reward()
{
    const engine::Transform* from = coinsMoveFrom.Get();
    const engine::Transform* to = coinsMoveTo.Get();
    // The flying coins are only decoration: without the animator or either end point they are
    // skipped, and the Money is still added below.
    if (CoinAnimator* coins = CoinAnimator::Instance(); coins != nullptr && from != nullptr && to != nullptr)
        coins->SpawnMovingCoins(*from, *to, kCoinsSeconds);
    PlayerWallet::IncreaseCurrency(Currency::Money, kReward);
}

} // namespace game
