/*
 * Runs the bonus level offer from the start of a scene to the player's answer. Awake counts the
 * scene and starts a delayed check, TryShowPanel decides whether to offer and builds the two
 * answers, and ShowPanel stores them, fills in the pictures and starts the count on the
 * RewardedPanel. The result comes back through Accept or Discard, which run one stored callback
 * and drop the other. The session count is static, so it carries over from one panel to the next.
 */
#include "game/ui/BonusLevelPanel.h"

#include <utility>

#include "engine/core/Log.h"
#include "engine/data/TypeRegistry.h"
#include "engine/math/Math.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/BackKey.h"
#include "engine/ui/Image.h"
#include "game/frame/Observer.h"
#include "game/progression/BonusLevelLoader.h"
#include "game/progression/GunProgress.h"
#include "game/remote/RemoteEventPolymorphConfig.h"
#include "game/ui/NextLevelIcon.h"
#include "game/ui/RewardedPanel.h"

namespace game {

ENGINE_COMPONENT(BonusLevelPanel)
{
    type.Field("container", &BonusLevelPanel::container)
        .Field("rewardedPanel", &BonusLevelPanel::rewardedPanel)
        .Field("levelImage", &BonusLevelPanel::levelImage)
        .Field("nextNewGunBlock", &BonusLevelPanel::nextNewGunBlock)
        .Field("nextNewGunImage", &BonusLevelPanel::nextNewGunImage);
}

void BonusLevelPanel::Awake()
{
    if (!RemoteEventPolymorphConfig::IsEventEnabled()) {
        gameObject().SetActive(false);
        return;
    }
    // Counted before the delayed check reads it: the first panel of a run makes it 1 and is
    // refused by the `<= 1` test, the second makes it 2 and may offer.
    ++currentSessionPassedLevelsCount;
    engine::BackKey::Add(container, {RewardedPanel::NoThanksOf(rewardedPanel)});
    // The sequence belongs to the panel: a scene left within the half second takes it along.
    StartSequence(ShowLater());
}

engine::Sequence BonusLevelPanel::ShowLater()
{
    // The conditions are tested after the wait, so a game launched within that half second
    // suppresses the offer.
    co_await engine::Wait::Seconds(kShowDelay);
    TryShowPanel();
}

void BonusLevelPanel::TryShowPanel()
{
    Observer* hub = Observer::Instance();
    if (hub == nullptr || hub->IsGameLaunched() || currentSessionPassedLevelsCount <= 1 || !BonusLevelOnOffer())
        return;
    // Raised only after the checks above, so a scene without an offer leaves the cross-promotion
    // slot alone.
    hub->OnNeedDisableCrossPromo.Raise();
    // The answers come later, so they hold a Ref and look the panel up again when they run.
    const engine::Ref<BonusLevelPanel> self(this);
    ShowPanel(
        [] {
            if (BonusLevelLoader* bonus = BonusLevelLoader::Instance())
                bonus->LoadBonusLevel();
        },
        [self] {
            if (Observer* observer = Observer::Instance())
                observer->OnNeedEnableCrossPromo.Raise();
            if (BonusLevelPanel* panel = self.Get())
                panel->gameObject().SetActive(false);
        });
}

void BonusLevelPanel::ShowPanel(Callback onAccepted, Callback onDiscarded)
{
    // Both answers are stored before StartCount below, so whichever one the count reports finds
    // its callback in place.
    onAccepted_ = std::move(onAccepted);
    onDiscarded_ = std::move(onDiscarded);
    if (engine::Image* image = levelImage.Get()) {
        image->SetColor(engine::Color::white);
        ShowNextLevelIcon(*image);
    }
    if (engine::GameObject* box = container.Get())
        box->SetActive(true);
    if (engine::GameObject* block = nextNewGunBlock.Get()) {
        const bool gunToWin = !GunProgress::IsGunUnlockedToUse(GunType::PolymorphGun);
        block->SetActive(gunToWin);
        if (engine::Image* gun = nextNewGunImage.Get(); gun != nullptr && gunToWin)
            gun->SetSprite(GunProgress::GunImage(GunType::PolymorphGun));
    }
    RewardedPanel* panel = rewardedPanel.Get();
    if (panel == nullptr) {
        engine::Log::Error("BonusLevelPanel on '{}' has no rewardedPanel; the offer cannot be answered", gameObject().name());
        return;
    }
    const engine::Ref<BonusLevelPanel> self(this);
    panel->ShowPanel();
    panel->StartCount(
        [self] {
            if (BonusLevelPanel* offer = self.Get())
                offer->Accept();
        },
        [self] {
            if (BonusLevelPanel* offer = self.Get())
                offer->Discard();
        });
}

bool BonusLevelPanel::IsShown() const
{
    // Both objects are tested because declining switches off the panel's own object and leaves the
    // container's own flag as it was.
    const engine::GameObject* box = container.Get();
    return gameObject().activeInHierarchy() && box != nullptr && box->activeInHierarchy();
}

// The callbacks are moved out first: one answer per showing, whatever they do to the panel.
void BonusLevelPanel::Accept()
{
    onDiscarded_ = nullptr;
    // The callback runs from a local variable, so it stays alive for its whole call even if the
    // member is replaced or the panel goes away meanwhile. A second call finds the member empty
    // and does nothing.
    if (Callback accepted = std::exchange(onAccepted_, nullptr))
        accepted();
}

void BonusLevelPanel::Discard()
{
    onAccepted_ = nullptr;
    if (Callback discarded = std::exchange(onDiscarded_, nullptr))
        discarded();
}

} // namespace game
