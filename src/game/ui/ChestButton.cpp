/*
 * Turns a press on a chest into an event and, when told to open, pays the reward and shows it.
 * Press does not open the chest itself: it raises OnClicked, and a listener decides whether to
 * call OpenChest with a reward. OpenChest swaps the pictures and passes the reward to the method
 * for its kind, which pays first and then reveals the matching picture through Punch.
 */
#include "game/ui/ChestButton.h"

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "engine/data/TypeRegistry.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/progression/GunProgress.h"
#include "game/progression/HandsSkinProgress.h"
#include "game/progression/PlayerWallet.h"

namespace game {

ENGINE_COMPONENT(ChestButton)
{
    type.Field("button", &ChestButton::button)
        .Field("closedChestImage", &ChestButton::closedChestImage)
        .Field("openedChestImage", &ChestButton::openedChestImage)
        .Field("moneyRewardContainer", &ChestButton::moneyRewardContainer)
        .Field("gunRewardImage", &ChestButton::gunRewardImage)
        .Field("skinRewardImage", &ChestButton::skinRewardImage);
}

void ChestButton::Awake()
{
    if (engine::Button* pressed = button.Get())
        pressed->onClick().Add(this, &ChestButton::Press);
    else
        engine::Log::Error("ChestButton '{}' has no button; it cannot be opened", gameObject().name());
}

void ChestButton::OnDestroy()
{
    if (engine::Button* pressed = button.Get())
        pressed->onClick().Remove(this, &ChestButton::Press);
}

void ChestButton::Press()
{
    // This is where opened_ is enforced; OpenChest does not test it, so code that opens a chest
    // without a press should ask IsOpened first.
    if (!opened_)
        OnClicked.Raise(*this);
}

void ChestButton::OpenChest(const ChestReward& reward)
{
    // Set before anything is paid, so a press that arrives while the reward is being handed out is
    // already refused.
    opened_ = true;
    if (engine::Image* closed = closedChestImage.Get())
        closed->gameObject().SetActive(false);
    if (engine::GameObject* opened = openedChestImage.Get())
        opened->SetActive(true);
    std::visit(
        [this](const auto& kind) {
            using Kind = std::decay_t<decltype(kind)>;
            // The branch is chosen at compile time from the variant's type. The last one takes
            // whatever is left, so a new kind of reward needs its own branch here.
            if constexpr (std::is_same_v<Kind, MoneyChestReward>)
                GetMoney(kind);
            else if constexpr (std::is_same_v<Kind, SkinChestReward>)
                GetSkin(kind);
            else
                GetGun(kind);
        },
        reward);
}

void ChestButton::GetMoney(const MoneyChestReward& reward)
{
    // Paid before the container is looked up: a chest with no money container still adds the
    // amount to the wallet.
    PlayerWallet::IncreaseCurrency(Currency::Money, reward.amount);
    engine::GameObject* container = moneyRewardContainer.Get();
    if (container == nullptr)
        return;
    if (engine::Text* amount = container->GetComponentInChildren<engine::Text>(true))
        amount->SetText(fmt::format("{}", reward.amount));
    Punch(*container);
}

void ChestButton::GetSkin(const SkinChestReward& reward)
{
    // The unlock does not depend on the picture, so a chest without skinRewardImage still grants
    // the skin.
    if (HandsSkinProgress* progress = HandsSkinProgress::Instance())
        progress->UnlockHandsSkinToUse(reward.skinType);
    if (engine::Image* picture = skinRewardImage.Get()) {
        picture->SetSprite(reward.icon);
        Punch(picture->gameObject());
    }
}

void ChestButton::GetGun(const GunChestReward& reward)
{
    if (GunProgress* progress = GunProgress::Instance())
        progress->UnlockGunToUse(reward.gunType);
    if (engine::Image* picture = gunRewardImage.Get()) {
        picture->SetSprite(reward.icon);
        Punch(picture->gameObject());
    }
}

void ChestButton::Punch(engine::GameObject& shown)
{
    // The reward object may be inactive until now; it is switched on first so that the punch plays
    // on a visible object.
    shown.SetActive(true);
    engine::Tweens::PunchScale(shown.transform(), PunchScale, kPunchSeconds, 10, 1.0f);
}

} // namespace game
