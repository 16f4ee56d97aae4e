/*
 * Gives at most one gift of the valentine event per start, chosen by the stored count of gifts
 * already given. Start checks the event, the shown level, the gun and the date, then calls
 * GiveReward, which writes the new count and date before it shows the window, marks the earlier
 * gifts and pays. Count and date live in Prefs, so the sequence goes on across runs. Hide closes
 * the window and lets the cross promotion return.
 */
#include "game/progression/ValentineDailyReward.h"

#include <algorithm>
#include <optional>
#include <string>

#include "engine/clock/Clock.h"
#include "engine/clock/DateTimeText.h"
#include "engine/core/Log.h"
#include "engine/data/TypeRegistry.h"
#include "engine/scene/GameObject.h"
#include "engine/storage/Prefs.h"
#include "engine/ui/Button.h"
#include "game/frame/Observer.h"
#include "game/frame/PreferenceKeys.h"
#include "game/progression/GunProgress.h"
#include "game/progression/PlayerProgress.h"
#include "game/progression/PlayerWallet.h"
#include "game/remote/RemoteEventValentineConfig.h"
#include "game/ui/CoinAnimator.h"
#include "game/ui/ValentineGift.h"

namespace game {

ENGINE_COMPONENT(ValentineDailyReward)
{
    type.Field("container", &ValentineDailyReward::container)
        .Field("coinsMoveTo", &ValentineDailyReward::coinsMoveTo)
        .Field("gifts", &ValentineDailyReward::gifts)
        .Field("closeButton", &ValentineDailyReward::closeButton);
}

namespace {

constexpr std::string_view kLastGiftKey = "LastGivenGiftDateTime";
// Two days, because one would fail at exactly midnight: 10 May 00:00 less one day is 9 May, whose
// limit is 10 May 00:00, and the comparison in IsReceivedGiftToday is inclusive.
constexpr int kDaysBeforeNowWhenUnknown = 2;

} // namespace

void ValentineDailyReward::Awake()
{
    if (engine::Button* close = closeButton.Get())
        close->onClick().Add(this, &ValentineDailyReward::Hide);
}

void ValentineDailyReward::OnDestroy()
{
    if (engine::Button* close = closeButton.Get())
        close->onClick().Remove(this, &ValentineDailyReward::Hide);
}

void ValentineDailyReward::Start()
{
    // The date is tested last, so Prefs is neither read nor given its first date while another
    // condition already rules the gift out.
    if (RemoteEventValentineConfig::IsEventEnabled() && PlayerProgress::CurrentUILevel() >= kFirstLevelWithGifts && !AlreadyHasValentineGun() &&
        !IsReceivedGiftToday(engine::Clock::Now()))
        GiveReward();
}

engine::DateTime ValentineDailyReward::LastGivenGiftDateTime(engine::DateTime now)
{
    const engine::DateTime unknown = now.AddDays(-kDaysBeforeNowWhenUnknown);
    if (!engine::Prefs::HasKey(kLastGiftKey)) {
        engine::Prefs::SetString(kLastGiftKey, engine::DateTimeText::Invariant(unknown));
        return unknown;
    }
    const std::string text = engine::Prefs::GetString(kLastGiftKey);
    const std::optional<engine::DateTime> stored = engine::DateTimeText::ParseInvariant(text);
    // The text in Prefs is left as it is, so the warning comes again on each read until the next
    // gift overwrites it.
    if (!stored || *stored > engine::DateTime::MaxValue().AddDays(-1)) {
        engine::Log::Warning("'{}' holds '{}', which is not a date the valentine gifts can use; it counts as two days ago", kLastGiftKey, text);
        return unknown;
    }
    // With 12 May stored and the clock at 10 May, this gives 10 May, so today counts as received.
    return std::min(*stored, now);
}

// A gift given on 9 May at 18:00 has its limit at 10 May 00:00: that instant still counts as
// received, any later one does not.
bool ValentineDailyReward::IsReceivedGiftToday(engine::DateTime now)
{
    // Up to and including the midnight that ends the stored day, as a day of 24 hours from that
    // day's start would have it; a calendar date, so no daylight-saving day moves the boundary.
    return now <= LastGivenGiftDateTime(now).Date().AddDays(1);
}

bool ValentineDailyReward::AlreadyHasValentineGun() { return GunProgress::IsGunUnlockedToUse(GunType::ValentineGun); }

// Tests only the count; the event, level, gun and date conditions are the caller's to check first.
void ValentineDailyReward::GiveReward()
{
    // A negative count from an edited store counts as no gift given; past the gun there is none.
    const int given = std::max(0, PreferenceKeys::Read(PreferenceKeys::PrefsCurrentRewardIndex));
    if (given > kGunGiftIndex)
        return;
    engine::Prefs::SetInt(PreferenceKeys::PrefsCurrentRewardIndex, given + 1);
    engine::Prefs::SetString(kLastGiftKey, engine::DateTimeText::Invariant(engine::Clock::Now()));
    if (engine::GameObject* shown = container.Get())
        shown->SetActive(true);
    if (Observer* hub = Observer::Instance())
        hub->OnNeedDisableCrossPromo.Raise();
    // Marks the gifts before today's; today's own stays unmarked.
    MarkReceived(given);
    // Set before GiveMoney starts the coin flight, which reads it. The list comes from scene data
    // and may be shorter than the gifts given.
    if (given < static_cast<int>(gifts.size()))
        if (ValentineGift* gift = gifts[static_cast<std::size_t>(given)].Get())
            coinsMoveFrom = engine::Ref<engine::Transform>(&gift->transform());
    // The count is 0, 1 or 2 here, so the default case is the gun, kGunGiftIndex.
    switch (given) {
    case 0: GiveMoney(kFirstGiftMoney); break;
    case 1: GiveMoney(kSecondGiftMoney); break;
    default: UnlockValentineGun(); break;
    }
}

// With 2 given, gifts 0 and 1 are marked. The count must not be negative, as the cast would turn
// it into a huge number and mark the whole list.
void ValentineDailyReward::MarkReceived(int giftCount)
{
    const std::size_t marked = std::min(gifts.size(), static_cast<std::size_t>(giftCount));
    for (std::size_t gift = 0; gift < marked; ++gift)
        if (ValentineGift* received = gifts[gift].Get())
            received->SetAsReceived();
}

void ValentineDailyReward::GiveMoney(int value)
{
    PlayerWallet::IncreaseCurrency(Currency::Money, value);
    StartSequence(FlyCoins());
}

// The references are resolved after the wait, since their objects may go during that second. If
// one is missing only the animation is dropped; the wallet was credited before.
engine::Sequence ValentineDailyReward::FlyCoins()
{
    co_await engine::Wait::Seconds(kCoinsDelaySeconds);
    CoinAnimator* coins = CoinAnimator::Instance();
    const engine::Transform* from = coinsMoveFrom.Get();
    const engine::Transform* to = coinsMoveTo.Get();
    if (coins != nullptr && from != nullptr && to != nullptr)
        coins->SpawnMovingCoins(*from, *to, kCoinsFlightSeconds);
}

void ValentineDailyReward::UnlockValentineGun()
{
    if (GunProgress* progress = GunProgress::Instance())
        progress->UnlockGunToUse(GunType::ValentineGun);
    if (Observer* hub = Observer::Instance())
        hub->OnChangeGun.Raise(GunType::ValentineGun);
}

void ValentineDailyReward::Hide()
{
    gameObject().SetActive(false);
    if (Observer* hub = Observer::Instance())
        hub->OnNeedEnableCrossPromo.Raise();
}

} // namespace game
