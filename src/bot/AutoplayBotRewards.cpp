// The bot's rewards: chest keys lie on the route and are collected by walking, so what is left
// is the chests window after a win and, on the main screen, the daily chest and the valentine
// gift. They are answered the way a player would: one tap a look, every video taken.

#include "bot/AutoplayBot.h"

#include "engine/core/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Objects.h"
#include "engine/ui/Button.h"
#include "game/progression/ChestKeysCounter.h"
#include "game/progression/ValentineDailyReward.h"
#include "game/ui/ChestButton.h"
#include "game/ui/DailyRewardPanel.h"
#include "game/ui/RewardedChestsWindow.h"
#include "game/ui/RewardedPanel.h"

namespace bot {

namespace {

// Real seconds between two taps on a reward screen, so each chest is seen opening.
constexpr double kRewardTapSeconds = 0.4;

const engine::Button* GetButtonOf(const game::RewardedPanel* panel) { return panel != nullptr ? panel->getRewardButton.Get() : nullptr; }

} // namespace

bool AutoplayBot::RewardTapDue()
{
    const double now = engine::Time::unscaledTime();
    if (now < nextRewardTap_)
        return false;
    nextRewardTap_ = now + kRewardTapSeconds;
    return true;
}

bool AutoplayBot::OpenChests()
{
    const game::RewardedChestsWindow* window = engine::FindObjectOfType<game::RewardedChestsWindow>();
    if (window == nullptr || !window->IsOpen())
        return false;
    if (!RewardTapDue())
        return true;
    if (window->OffersKeys()) {
        TapButton(GetButtonOf(window->rewardedPanel.Get()));
        return true;
    }
    // With no key left the window is on its way out by itself.
    if (game::ChestKeysCounter::Keys() <= 0)
        return true;
    for (const engine::Ref<game::ChestButton>& chest : window->chestButtons)
        if (const game::ChestButton* button = chest.Get(); button != nullptr && !button->IsOpened() && TapButton(button->button.Get()))
            return true;
    return true;
}

bool AutoplayBot::TakeDailyReward()
{
    // The valentine gift pays as it shows; it only waits to be closed.
    const game::ValentineDailyReward* gifts = engine::FindObjectOfType<game::ValentineDailyReward>();
    if (gifts != nullptr && gifts->container && gifts->container->activeInHierarchy()) {
        if (RewardTapDue())
            TapButton(gifts->closeButton.Get());
        return true;
    }
    const game::DailyRewardPanel* panel = engine::FindObjectOfType<game::DailyRewardPanel>();
    if (panel == nullptr || !panel->IsShowing())
        return false;
    if (!RewardTapDue())
        return true;
    const engine::Button* next = panel->nextButton.Get();
    if (next != nullptr && next->gameObject().activeInHierarchy())
        TapButton(next);
    else
        TapButton(GetButtonOf(panel->rewardedPanel.Get()));
    return true;
}

} // namespace bot
