/*
 * Shows an offer and turns a press, or in one setup the end of the countdown, into a callback.
 * ShowPanel resets the panel and must come before StartCount, because it clears the click handlers
 * that StartCount installs. StartCount runs two independent sequences, the countdown and the
 * no-thanks delay, each held by a handle so that a restart or StopNHide can cancel it.
 */
#include "game/ui/RewardedPanel.h"

#include <string>
#include <utility>

#include "engine/data/TypeRegistry.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

namespace game {

ENGINE_COMPONENT(RewardedPanel)
{
    type.Field("maxTime", &RewardedPanel::maxTime)
        .Field("minTime", &RewardedPanel::minTime)
        .Field("hideOnTimerEnds", &RewardedPanel::hideOnTimerEnds)
        .Field("timerText", &RewardedPanel::timerText)
        .Field("getRewardButton", &RewardedPanel::getRewardButton)
        .Field("showNoThanksButton", &RewardedPanel::showNoThanksButton)
        .Field("showDelay", &RewardedPanel::showDelay)
        .Field("noThanksButton", &RewardedPanel::noThanksButton);
}

void RewardedPanel::ShowPanel()
{
    Disarm();
    gameObject().SetActive(true);
    timer = maxTime;
    ShowTimer();
}

void RewardedPanel::Disarm()
{
    if (engine::Button* button = getRewardButton.Get())
        button->onClick().Clear();
    if (engine::Button* button = noThanksButton.Get())
        button->onClick().Clear();
}

void RewardedPanel::ShowTimer() const
{
    if (engine::Text* text = timerText.Get())
        text->SetText(std::to_string(timer));
}

void RewardedPanel::StartCount(Callback onGetReward, Callback onDiscardReward)
{
    // The panel is stopped and hidden before the callback runs, so a callback that shows it again
    // is not undone.
    if (engine::Button* get = getRewardButton.Get())
        get->ReplaceClickHandlers(
            [this, onGetReward] {
                StopNHide();
                if (onGetReward)
                    onGetReward();
            },
            this);
    StopSequence(noThanksDelay_);
    if (showNoThanksButton) {
        if (engine::Button* noThanks = noThanksButton.Get())
            noThanks->gameObject().SetActive(false);
        // The callback is copied here because the countdown below still needs it and takes it by
        // move.
        noThanksDelay_ = StartSequence(ShowNoThanksLater(onDiscardReward));
    }
    StopSequence(counter);
    // Sequences start at once: timer and counter are set before the first wait.
    timer = maxTime + 1;
    counter = StartSequence(CountDown(std::move(onDiscardReward)));
}

engine::Sequence RewardedPanel::ShowNoThanksLater(Callback onDiscardReward)
{
    co_await engine::Wait::RealSeconds(showDelay);
    engine::Button* noThanks = noThanksButton.Get();
    if (noThanks == nullptr)
        co_return;
    noThanks->gameObject().SetActive(true);
    noThanks->ReplaceClickHandlers(
        [this, onDiscardReward] {
            StopNHide();
            if (onDiscardReward)
                onDiscardReward();
        },
        this);
}

engine::Sequence RewardedPanel::CountDown(Callback onDiscardReward)
{
    // The value drops before it is shown, which is why StartCount begins at maxTime + 1. With 5
    // and 0 the timer starts at 6 and shows 5, 4, 3, 2, 1, 0, each for a second, so the loop ends
    // after about six seconds.
    while (timer > minTime) {
        --timer;
        ShowTimer();
        co_await engine::Wait::RealSeconds(1.0f);
    }
    // Emptying the handle makes AlreadyShowed read false once the countdown has run out by itself.
    counter = {};
    // Running out of time declines the offer just when there is no no-thanks button to do it;
    // otherwise the panel stays up and waits for a press.
    if (hideOnTimerEnds && !showNoThanksButton) {
        if (onDiscardReward)
            onDiscardReward();
        HidePanel();
    }
}

void RewardedPanel::StopCounter()
{
    StopSequence(counter);
    counter = {};
}

void RewardedPanel::StopNHide()
{
    StopCounter();
    StopSequence(noThanksDelay_);
    HidePanel();
}

void RewardedPanel::HidePanel() { gameObject().SetActive(false); }

engine::Ref<engine::Button> RewardedPanel::NoThanksOf(const engine::Ref<RewardedPanel>& panel)
{
    const RewardedPanel* shown = panel.Get();
    return shown != nullptr ? shown->noThanksButton : engine::Ref<engine::Button>();
}

} // namespace game
