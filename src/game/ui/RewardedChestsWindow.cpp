/*
 * Runs the chest step from entry to hand-over. Show opens the container and may close it again in
 * the same call; otherwise a chest press reaches UpdateChests, which spends a key and, when none
 * is left, offers more or schedules the end. The rewarded panel and the ad events answer that
 * offer by adding keys or calling Hide. Hide is the common way out and leads to the next window or
 * the next scene.
 */
#include "game/ui/RewardedChestsWindow.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/data/TypeRegistry.h"
#include "engine/scene/GameObject.h"
#include "engine/storage/Prefs.h"
#include "engine/ui/BackKey.h"
#include "game/ads/ADManager.h"
#include "game/frame/Observer.h"
#include "game/frame/PreferenceKeys.h"
#include "game/progression/ChestKeysCounter.h"
#include "game/progression/ChestsRewardDictionary.h"
#include "game/remote/RemoteMetaGameXRewardedChestsConfig.h"
#include "game/ui/ChestButton.h"
#include "game/ui/RewardedPanel.h"

namespace game {

ENGINE_COMPONENT(RewardedChestsWindow)
{
    type.Base<WindowBase>()
        .Field("rewardedPanel", &RewardedChestsWindow::rewardedPanel)
        .Field("chestButtons", &RewardedChestsWindow::chestButtons)
        .Field("nextWindow", &RewardedChestsWindow::nextWindow);
}

void RewardedChestsWindow::Awake()
{
    WindowBase::Awake();
    for (const engine::Ref<ChestButton>& chest : chestButtons)
        if (ChestButton* button = chest.Get())
            button->OnClicked.Add(this, &RewardedChestsWindow::UpdateChests);
    engine::BackKey::Add(Container, {RewardedPanel::NoThanksOf(rewardedPanel)});
}

void RewardedChestsWindow::OnDestroy()
{
    for (const engine::Ref<ChestButton>& chest : chestButtons)
        if (ChestButton* button = chest.Get())
            button->OnClicked.Remove(this, &RewardedChestsWindow::UpdateChests);
}

void RewardedChestsWindow::Show()
{
    keysOffered_ = false;
    finalHideScheduled_ = false;
    OpenContainer();
    // Leaving early takes the same Hide path as a finished visit: with 2 keys the window goes on
    // within this call, with 3 it stays open.
    if (ChestKeysCounter::Keys() < kKeysToEnter || !RemoteMetaGameXRewardedChestsConfig::IsRewardedChestsEnabled())
        Hide();
}

void RewardedChestsWindow::Hide()
{
    CloseContainer();
    if (TakeHandOver())
        GoOn();
}

void RewardedChestsWindow::GoOn()
{
    // A window wired to itself counts as missing, because showing it again would not leave this
    // step.
    if (WindowBase* next = nextWindow.Get(); next != nullptr && next != this) {
        next->Show();
        return;
    }
    engine::Log::Error("RewardedChestsWindow '{}' has no nextWindow; the next scene follows at once", gameObject().name());
    if (Observer* hub = Observer::Instance())
        hub->OnLoadNextScene.Raise();
}

bool RewardedChestsWindow::OffersKeys() const
{
    const RewardedPanel* panel = rewardedPanel.Get();
    // keysOffered_ stays true after the answer, so the panel's active state tells whether the
    // offer is still up.
    return keysOffered_ && panel != nullptr && panel->gameObject().activeInHierarchy();
}

void RewardedChestsWindow::UpdateChests(ChestButton& button)
{
    if (!IsOpen() || finalHideScheduled_)
        return;
    // The key goes after the chest is opened, and the count is then read again. From 3 keys, two
    // presses leave 2 and 1 and return; the third leaves 0 and falls through to the offer or the
    // final hide.
    if (ChestKeysCounter::Keys() > 0) {
        GetChestReward(button);
        ChestKeysCounter::RemoveKey();
    }
    if (ChestKeysCounter::Keys() > 0)
        return;
    if (alreadyGotNewKeys) {
        finalHideScheduled_ = true;
        StartSequence(HideLater());
        return;
    }
    if (!keysOffered_)
        OfferNextKeys();
}

void RewardedChestsWindow::GetChestReward(ChestButton& button)
{
    // A negative count from an edited store counts as none opened.
    const std::int64_t opened = std::max(0, PreferenceKeys::Read(PreferenceKeys::PrefsCurrentChestNumber));
    // The sum is made in 64 bits so that a stored INT32_MAX stays there instead of overflowing.
    // Numbers start at 1: a stored 0 opens chest 1.
    const int chestNumber = static_cast<int>(std::min<std::int64_t>(opened + 1, INT32_MAX));
    engine::Prefs::SetInt(PreferenceKeys::PrefsCurrentChestNumber, chestNumber);
    const ChestsRewardDictionary* dictionary = ChestsRewardDictionary::Instance();
    button.OpenChest(dictionary != nullptr ? dictionary->GetRewardByChestNumber(chestNumber) : ChestReward{MoneyChestReward{0}});
}

void RewardedChestsWindow::OfferNextKeys()
{
    // Set before anything else, so a press without keys during the offer or the video cannot start
    // a second one.
    keysOffered_ = true;
    RewardedPanel* panel = rewardedPanel.Get();
    if (panel == nullptr) {
        engine::Log::Error("RewardedChestsWindow '{}' has no rewardedPanel; it goes on without offering keys", gameObject().name());
        Hide();
        return;
    }
    panel->ShowPanel();
    panel->StartCount([this] { TryGetNextKeys(); }, [this] { Hide(); });
}

void RewardedChestsWindow::TryGetNextKeys()
{
    ADManager* ads = ADManager::Instance();
    if (ads == nullptr) {
        Hide();
        return;
    }
    // The handlers are in place before the ad is requested, so a result reported during the call
    // still reaches them.
    ads->onRewardedAdRewarded.Add(this, &RewardedChestsWindow::GetNextKeys);
    ads->onRewardedAdFailedOrDiscarded.Add(this, &RewardedChestsWindow::Hide);
    ads->ShowRewardedAd(RewardedVideoPlacement::RewardedChestsPanel_GetKeys);
}

void RewardedChestsWindow::GetNextKeys()
{
    // Makes UpdateChests schedule the final hide, not another offer, when the added keys run out.
    alreadyGotNewKeys = true;
    for (int key = 0; key < kKeysForVideo; ++key)
        ChestKeysCounter::AddKey();
}

engine::Sequence RewardedChestsWindow::HideLater()
{
    co_await engine::Wait::Seconds(kHideDelaySeconds);
    Hide();
}

} // namespace game
