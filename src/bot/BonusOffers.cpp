// The bot and the polymorph event's bonus level offers on the main screen.
#include <vector>

#include "bot/AutoplayBot.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Objects.h"
#include "engine/ui/Button.h"
#include "game/ui/BonusLevelBanner.h"
#include "game/ui/BonusLevelPanel.h"
#include "game/ui/RewardedPanel.h"
#include "game/remote/RemoteEventPolymorphConfig.h"

namespace bot {

namespace {

// The panel comes half a second after the main screen; a look a little longer sees it.
constexpr double kBonusPanelLookSeconds = 1.0;
// The bot plays the first levels, with their hints, the first boss and the first city visits,
// before it takes the banner's offer, so that runs which look at those see them as they were.
constexpr int kFirstLevelForBonusOffer = 5;

const engine::Button* ArmedButton(const engine::Ref<engine::Button>& handle)
{
    const engine::Button* button = handle.Get();
    return button != nullptr && button->gameObject().activeInHierarchy() && button->interactable() ? button : nullptr;
}

} // namespace

// The panel covers the main screen: it is declined with its "no thanks" button as soon as that
// shows. The banner's offer is taken once per run of the bot, from the fifth shown level on, by a
// tap on its button like a player's; the level it loads is played as the next attempt.
bool AutoplayBot::AnswerBonusOffers()
{
    if (!game::RemoteEventPolymorphConfig::IsEventEnabled())
        return false;
    for (const game::BonusLevelPanel* panel : engine::FindObjectsOfType<game::BonusLevelPanel>()) {
        if (!panel->IsShown())
            continue;
        if (const game::RewardedPanel* offer = panel->rewardedPanel.Get())
            if (const engine::Button* noThanks = ArmedButton(offer->noThanksButton))
                TapButton(noThanks);
        return true;
    }
    if (SecondsInPhase() < kBonusPanelLookSeconds)
        return true;
    if (bonusOfferTaken_ || current_.shownLevel < kFirstLevelForBonusOffer)
        return false;
    for (const game::BonusLevelBanner* banner : engine::FindObjectsOfType<game::BonusLevelBanner>()) {
        const game::RewardedPanel* offer = banner->rewardedPanel.Get();
        const engine::Button* get = offer != nullptr ? ArmedButton(offer->getRewardButton) : nullptr;
        if (get == nullptr || !offer->AlreadyShowed())
            continue;
        TapButton(get);
        bonusOfferTaken_ = true;
        // The attempt on this level never began; the bonus level's is the next one.
        UnwatchHub();
        attemptStart_ = -1.0;
        Enter(Phase::WaitingForLevel);
        return true;
    }
    return false;
}

} // namespace bot
