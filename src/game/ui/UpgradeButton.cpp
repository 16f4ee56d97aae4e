/*
 * Sells one upgrade step for money and gives one more for a rewarded video. UpdateButton derives
 * the look and the click handlers from the level, the money and the flags for the two steps.
 * Upgrade serves both ways and uses the flags to decide whether the step is paid, so the flags
 * must be right before it runs. The video path goes from ShowAds to OnVideoRewarded and then into
 * Upgrade.
 */
#include "game/ui/UpgradeButton.h"

#include <algorithm>
#include <string>

#include "engine/data/TypeRegistry.h"
#include "engine/localization/Localization.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"
#include "game/ads/ADManager.h"
#include "game/frame/GameConstants.h"
#include "game/progression/PlayerProgress.h"
#include "game/progression/PlayerWallet.h"
#include "game/ui/LocalizedNumberText.h"
#include "game/frame/Visibility.h"

namespace game {

ENGINE_COMPONENT(UpgradeButton)
{
    type.Field("upgradeType", &UpgradeButton::upgradeType)
        .Field("buttons", &UpgradeButton::buttons)
        .Field("levelText", &UpgradeButton::levelText)
        .Field("costText", &UpgradeButton::costText)
        .Field("freeText", &UpgradeButton::freeText)
        .Field("videoWaiter", &UpgradeButton::videoWaiter);
}

namespace {

int Money() { return PlayerWallet::GetCurrency(Currency::Money); }

} // namespace

void UpgradeButton::Awake()
{
    UpdateButton();
    const int level = CurrentLevel();
    // When money is short, UpdateButton has already installed the video handler. Adding Upgrade
    // beside it would let one press both open the video and take a step without paying.
    if (IsMaxLevel(level) || Money() < NextStepCost(level))
        return;
    for (const engine::Ref<engine::Button>& button : buttons)
        if (engine::Button* found = button.Get())
            found->onClick().Add(this, &UpgradeButton::Upgrade);
}

// The video offer's handlers replace these and are owned by this button, so they go with it too.
void UpgradeButton::OnDestroy()
{
    for (const engine::Ref<engine::Button>& button : buttons)
        if (engine::Button* found = button.Get())
            found->onClick().Remove(this, &UpgradeButton::Upgrade);
}

const std::vector<UpgradeProgressionStep>& UpgradeButton::UpgradeProgression() const
{
    // Static, so that the reference returned without any data stays valid after the call.
    static const std::vector<UpgradeProgressionStep> none;
    const PlayerProgress* progress = PlayerProgress::Instance();
    const ProgressionData* data = progress != nullptr ? progress->ProgressionData() : nullptr;
    return data != nullptr ? data->UpgradeProgression(upgradeType) : none;
}

bool UpgradeButton::IsMaxLevel(int currentLevel) const
{
    // The size is made signed before the subtraction: an empty list gives -1, so level 0 counts as
    // the maximum, where an unsigned size would wrap to a huge number. With 5 steps the maximum is
    // level 4.
    return static_cast<long long>(currentLevel) >= static_cast<long long>(UpgradeProgression().size()) - 1;
}

int UpgradeButton::CurrentLevel() const
{
    // std::clamp needs its upper bound not below the lower one, so an empty list yields 0 here
    // instead of -1. A stored level beyond the list is cut to its last step.
    const int last = std::max(0, static_cast<int>(UpgradeProgression().size()) - 1);
    return std::clamp(GameConstants::GetUpgradeLevelOf(upgradeType), 0, last);
}

// The cost of going up is stored with the step being reached. The level must be below the maximum,
// or the index runs past the end; callers check IsMaxLevel first.
int UpgradeButton::NextStepCost(int level) const { return UpgradeProgression()[static_cast<std::size_t>(level) + 1].cost; }

// The price a press would charge now, or nothing when the coin step is used, money is short or the
// level is the highest.
std::optional<int> UpgradeButton::PriceForCoins() const
{
    const int level = CurrentLevel();
    if (alreadyUpgradedForCoins || !hasMoney || IsMaxLevel(level) || Money() < NextStepCost(level))
        return std::nullopt;
    return NextStepCost(level);
}

void UpgradeButton::UpdateButton()
{
    const int level = CurrentLevel();
    if (IsMaxLevel(level)) {
        SetButtonIsMaxLevel();
        return;
    }
    const int cost = NextStepCost(level);
    if (engine::Text* text = levelText.Get())
        text->SetText(LocalizedNumberText(GameConstants::LK_UpgradeLevel, level + 1));
    if (engine::Text* text = costText.Get())
        text->SetText(std::to_string(cost));
    // Lowering hasMoney also steers Upgrade: with it false, the next step is taken without
    // payment, which is what the video reward relies on.
    if (Money() < cost) {
        hasMoney = false;
        if (alreadyUpgradedForCoins || alreadyUpgradedFree)
            SetButtonInactive();
        else
            SetButtonAsFree();
    }
    // Must follow the money check, because its result wins. After a purchase with the last coins
    // the block above turns the button inactive, and this one turns it into the video offer if the
    // free step is unused.
    if (alreadyUpgradedForCoins) {
        if (alreadyUpgradedFree)
            SetButtonInactive();
        else
            SetButtonAsFree();
    }
}

void UpgradeButton::Upgrade()
{
    const int level = CurrentLevel();
    if (IsMaxLevel(level)) {
        UpdateButton();
        return;
    }
    if (!alreadyUpgradedForCoins && hasMoney) {
        const int cost = NextStepCost(level);
        // The money may have been spent elsewhere since the button was drawn. Nothing is charged
        // then, and the button changes to the video offer.
        if (Money() < cost) {
            hasMoney = false;
            UpdateButton();
            return;
        }
        alreadyUpgradedForCoins = true;
        PlayerWallet::DecreaseCurrency(Currency::Money, cost);
    }
    // Stored before OnUpgraded is raised, so listeners that read the level get the new one.
    GameConstants::SetUpgradeLevelOf(upgradeType, level + 1);
    OnUpgraded.Raise();
    UpdateButton();
}

void UpgradeButton::ShowAds()
{
    ADManager* ads = ADManager::Instance();
    if (ads == nullptr)
        return;
    // A failed or dismissed video changes no flag, so the redraw brings the same offer back.
    ads->onRewardedAdFailedOrDiscarded.Add(this, &UpgradeButton::UpdateButton);
    ads->onRewardedAdRewarded.Add(this, &UpgradeButton::OnVideoRewarded);
    ads->ShowRewardedAd(ADManager::UpgradePlacementBy(upgradeType));
}

// Two presses before the video opens put two handlers in the slot; the visit still has one free step.
void UpgradeButton::OnVideoRewarded()
{
    if (alreadyUpgradedFree) {
        UpdateButton();
        return;
    }
    Upgrade();
    alreadyUpgradedFree = true;
    // The redraw inside Upgrade ran while alreadyUpgradedFree was still false and offered the
    // video again; this one makes the button inactive.
    UpdateButton();
}

void UpgradeButton::SetInteractable(bool interactable, engine::Color tint)
{
    for (const engine::Ref<engine::Button>& button : buttons) {
        engine::Button* found = button.Get();
        if (found == nullptr)
            continue;
        engine::ColorBlock colors = found->colors();
        (interactable ? colors.normalColor : colors.disabledColor) = tint;
        found->SetColors(colors);
        found->SetInteractable(interactable);
    }
}

void UpgradeButton::SetButtonInactive()
{
    SetInteractable(false, kInactiveTint);
    SetShown(costText, true);
    SetShown(freeText, false);
    SetShown(videoWaiter, false);
}

void UpgradeButton::SetButtonAsFree()
{
    SetInteractable(true, engine::Color::white);
    SetShown(costText, false);
    SetShown(freeText, true);
    SetShown(videoWaiter, true);
    // Replacing, not adding, removes the paid Upgrade handler and keeps repeated redraws from
    // stacking video handlers.
    for (const engine::Ref<engine::Button>& button : buttons)
        if (engine::Button* found = button.Get())
            found->ReplaceClickHandlers([this] { ShowAds(); }, this);
}

void UpgradeButton::SetButtonIsMaxLevel()
{
    SetButtonInactive();
    if (engine::Text* text = levelText.Get())
        text->SetText(engine::Localization::Get(GameConstants::LK_UpgradeMaxLevel));
    // SetButtonInactive has just shown the cost, but at the highest level there is no next step to
    // price.
    SetShown(costText, false);
}

} // namespace game
