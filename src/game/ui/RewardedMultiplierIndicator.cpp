/*
 * Runs an offer that is settled by one press. Show clears both buttons, StartCount starts the
 * pointer and arms the multiply button, and ShowNoThanksLater arms the other button once its delay
 * is over. Both click handlers check and set choiceMade_, so whichever runs first shuts out the
 * other. Call Show before StartCount, since Show removes the click handlers that StartCount
 * installs.
 */
#include "game/ui/RewardedMultiplierIndicator.h"

#include <utility>

#include "engine/core/Log.h"
#include "engine/data/TypeRegistry.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/progression/BonusLevelLoader.h"
#include "game/ui/CurrencyIcons.h"
#include "game/ui/DirectionalIndicator_Slider.h"

namespace game {

ENGINE_COMPONENT(RewardedMultiplierIndicator)
{
    type.Field("indicatorSlider", &RewardedMultiplierIndicator::indicatorSlider)
        .Field("getRewardButton", &RewardedMultiplierIndicator::getRewardButton)
        .Field("currencyImg", &RewardedMultiplierIndicator::currencyImg)
        .Field("showNoThanksDelay", &RewardedMultiplierIndicator::showNoThanksDelay)
        .Field("noThanksButton", &RewardedMultiplierIndicator::noThanksButton);
}

void RewardedMultiplierIndicator::Awake()
{
    if (!indicatorSlider || !getRewardButton || !noThanksButton)
        engine::Log::Error("RewardedMultiplierIndicator on '{}' lacks its indicatorSlider, getRewardButton or noThanksButton; "
                           "its offer pays the plain reward at once",
                           gameObject().name());
}

int RewardedMultiplierIndicator::FinalMultiplier() const
{
    const DirectionalIndicator_Slider* slider = indicatorSlider.Get();
    // Without a slider the factor is 1, which leaves a reward multiplied by it unchanged.
    return slider != nullptr ? slider->FinalMultiplier() : 1;
}

void RewardedMultiplierIndicator::Show()
{
    if (engine::Image* picture = currencyImg.Get())
        if (const CurrencyIcons* icons = CurrencyIcons::Instance())
            picture->SetSprite(icons->Get(BonusLevelLoader::IsOnBonusLevel() ? Currency::Candy : Currency::Money));
    // Handlers of an earlier offer must not answer this one; the buttons do nothing until
    // StartCount arms them.
    Disarm();
    gameObject().SetActive(true);
}

void RewardedMultiplierIndicator::Disarm()
{
    if (engine::Button* button = getRewardButton.Get())
        button->onClick().Clear();
    if (engine::Button* button = noThanksButton.Get())
        button->onClick().Clear();
}

void RewardedMultiplierIndicator::StartCount(Callback onGetReward, Callback onDiscardReward)
{
    choiceMade_ = false;
    DirectionalIndicator_Slider* slider = indicatorSlider.Get();
    engine::Button* multiply = getRewardButton.Get();
    if (slider == nullptr || multiply == nullptr || !noThanksButton) {
        // Nothing to choose with: the player still gets the plain reward.
        choiceMade_ = true;
        if (onDiscardReward)
            onDiscardReward();
        return;
    }
    slider->StartCount();
    // The order inside the handler matters: the choice is recorded first, the pointer is stopped
    // before onGetReward so that the callback reads a frozen multiplier, and the delay is stopped
    // so that no-thanks does not appear afterwards. Show comes last and disarms both buttons while
    // keeping the indicator visible.
    multiply->ReplaceClickHandlers(
        [this, onGetReward] {
            if (choiceMade_)
                return;
            choiceMade_ = true;
            if (DirectionalIndicator_Slider* pointer = indicatorSlider.Get())
                pointer->StopCount();
            StopSequence(noThanksDelay_);
            if (onGetReward)
                onGetReward();
            Show();
        },
        this);
    noThanksButton->gameObject().SetActive(false);
    // A delay left from an earlier StartCount would otherwise bring up no-thanks early, with the
    // old callback.
    StopSequence(noThanksDelay_);
    noThanksDelay_ = StartSequence(ShowNoThanksLater(std::move(onDiscardReward)));
}

engine::Sequence RewardedMultiplierIndicator::ShowNoThanksLater(Callback onDiscardReward)
{
    co_await engine::Wait::Seconds(showNoThanksDelay);
    engine::Button* noThanks = noThanksButton.Get();
    // The button may be gone or the choice made by the time the wait ends; then no-thanks is
    // neither shown nor armed.
    if (noThanks == nullptr || choiceMade_)
        co_return;
    noThanks->gameObject().SetActive(true);
    noThanks->ReplaceClickHandlers(
        [this, onDiscardReward] {
            if (choiceMade_)
                return;
            choiceMade_ = true;
            if (onDiscardReward)
                onDiscardReward();
        },
        this);
}

} // namespace game
