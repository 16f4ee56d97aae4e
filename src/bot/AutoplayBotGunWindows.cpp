// The bot's gun choices as a player makes them: drags on the gun slider, and the gun progress
// window after a win.
#include "bot/AutoplayBot.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/render/Screen.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Objects.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "game/player/Gun.h"
#include "game/player/GunsHolder.h"
#include "game/ui/GunButton.h"
#include "game/ui/GunButtonsHolder.h"
#include "game/ui/GunProgressWindow.h"
#include "game/ui/GunSelectionPanel.h"
#include "game/ui/RewardedPanel.h"
#include "game/ui/TryHandSkinPanel.h"

namespace bot {

namespace {
// On shown levels divisible by this the bot takes the window's offer (and the hand skin trial).
constexpr int kTakeGunOfferEvery = 3;
// A slider drag takes this many frames from press to release.
constexpr int kSliderDragFrames = 8;
// The longest drag, as a share of the screen width; farther guns take several drags.
constexpr float kLongestDragShare = 0.4f;

glm::vec2 CentreOf(const engine::Component& component)
{
    const auto* rect = component.GetComponent<engine::RectTransform>();
    return rect != nullptr ? rect->screenRect().center() : glm::vec2(0.0f);
}
} // namespace

bool AutoplayBot::DragSliderTowardsWantedGun()
{
    if (sliderDragFrame_ >= 0) {
        ++sliderDragFrame_;
        const float t = std::min(1.0f, static_cast<float>(sliderDragFrame_) / kSliderDragFrames);
        const glm::vec2 at = sliderDragFrom_ + (sliderDragTo_ - sliderDragFrom_) * t;
        engine::Input::SetPointer(sliderDragFrame_ <= kSliderDragFrames, at);
        if (sliderDragFrame_ > kSliderDragFrames)
            sliderDragFrame_ = -1;
        gunChangedAt_ = engine::Time::unscaledTime();
        return true;
    }
    if (!wantedGun_)
        return false;
    const auto* slider = engine::FindObjectOfType<game::GunButtonsHolder>();
    const game::Gun* held = holder_ ? holder_->CurrentGun() : nullptr;
    const game::GunButton* wanted = slider != nullptr ? slider->ShownButtonOf(*wantedGun_) : nullptr;
    const bool done = held != nullptr && held->gunType == *wantedGun_ && game::GunsHolder::LastSelectedGun() == *wantedGun_;
    if (wanted == nullptr || wanted->IsLocked() || done || slider->Dragging()) {
        wantedGun_.reset();
        return false;
    }
    const auto& strip = slider->Buttons();
    const int nearest = slider->NearestButtonIndex();
    const game::GunButton* selected = nearest >= 0 && nearest < static_cast<int>(strip.size()) ? strip[static_cast<std::size_t>(nearest)].Get() : nullptr;
    if (selected == nullptr || selected == wanted) {
        wantedGun_.reset();
        return false;
    }
    // The finger takes the selected gun and pulls the wanted one to its place.
    const glm::vec2 from = CentreOf(*selected);
    const float longest = kLongestDragShare * static_cast<float>(engine::Screen::width());
    const float pull = std::clamp(from.x - CentreOf(*wanted).x, -longest, longest);
    Release();
    sliderDragFrom_ = from;
    sliderDragTo_ = {from.x + pull, from.y};
    sliderDragFrame_ = 0;
    engine::Input::SetPointer(true, from);
    gunChangedAt_ = engine::Time::unscaledTime();
    return true;
}

bool AutoplayBot::PickOfferedGun()
{
    const auto* panel = engine::FindObjectOfType<game::GunSelectionPanel>();
    if (panel == nullptr || !panel->IsShown() || panel->gunButtons.empty())
        return false;
    const std::size_t pick = static_cast<std::size_t>(options_.seed + static_cast<std::uint64_t>(results_.size())) % panel->gunButtons.size();
    const game::GunButton* button = panel->gunButtons[pick].Get();
    if (button != nullptr)
        TapButton(button->button.Get());
    return true;
}

bool AutoplayBot::GoOnFromGunProgress()
{
    const auto* window = engine::FindObjectOfType<game::GunProgressWindow>();
    if (window == nullptr || !window->IsOpen())
        return false;
    if (const engine::Button* next = window->nextButton.Get(); next != nullptr && next->gameObject().activeInHierarchy()) {
        if (TapButton(next))
            LeaveWonLevel();
        return true;
    }
    const game::RewardedPanel* offer = window->OpenOffer();
    if (offer == nullptr)
        return true; // a taken offer: the window hides by itself
    // After either answer the window goes on by itself (a video, an interstitial, a delayed
    // hide), or makes one more offer, which the bot answers while it waits for the next level.
    if (AnswerOffer(*offer))
        LeaveWonLevel();
    return true;
}

bool AutoplayBot::AnswerOffer(const game::RewardedPanel& offer)
{
    const bool take = current_.shownLevel % kTakeGunOfferEvery == 0;
    const engine::Button* answer = take ? offer.getRewardButton.Get() : offer.noThanksButton.Get();
    // "No thanks" shows after a delay; until then the bot waits.
    return answer != nullptr && answer->gameObject().activeInHierarchy() && TapButton(answer);
}

bool AutoplayBot::AnswerHandSkinTrial()
{
    const auto* trial = engine::FindObjectOfType<game::TryHandSkinPanel>();
    if (trial == nullptr || !trial->IsOpen())
        return false;
    if (const game::RewardedPanel* offer = trial->rewardedPanel.Get())
        (void)AnswerOffer(*offer);
    return true;
}

void AutoplayBot::LeaveWonLevel()
{
    if (phase_ != Phase::Won)
        return;
    Report();
    Enter(Phase::WaitingForLevel);
}

} // namespace bot
