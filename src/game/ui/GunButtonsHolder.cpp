#include "game/ui/GunButtonsHolder.h"

#include <algorithm>
#include <optional>

#include "engine/core/Log.h"
#include "engine/data/TypeRegistry.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Objects.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "game/frame/Observer.h"
#include "game/player/GunsHolder.h"
#include "game/progression/GunProgress.h"
#include "game/progression/GunProgression.h"
#include "game/progression/ProgressionData.h"
#include "game/ui/GunButton.h"
#include "game/frame/Visibility.h"

namespace game {

ENGINE_COMPONENT(GunButtonsHolder)
{
    type.Field("leftArrow", &GunButtonsHolder::leftArrow);
    type.Field("rightArrow", &GunButtonsHolder::rightArrow);
    type.Field("gunButtons", &GunButtonsHolder::gunButtons);
}

namespace {

void AppendGuns(const GunProgression* table, std::vector<GunType>& order)
{
    if (table == nullptr)
        return;
    for (const GunProgressionStep& step : table->steps)
        if (const std::optional<GunType> gun = step.Gun(); gun && std::find(order.begin(), order.end(), *gun) == order.end())
            order.push_back(*gun);
}

// The gun table's guns in order, then the event guns that are not in it; each gun once.
std::vector<GunType> SliderOrder()
{
    std::vector<GunType> order;
    // A scene without the progression (a test yard) has no guns to offer; that is no error.
    const GunProgress* progress = engine::FindObjectOfType<GunProgress>();
    const ProgressionData* data = progress != nullptr ? progress->progressionData.Get() : nullptr;
    if (data == nullptr)
        return order;
    AppendGuns(data->gunProgression.Get(), order);
    AppendGuns(data->eventGuns.Get(), order);
    return order;
}

} // namespace

void GunButtonsHolder::Awake()
{
    hub_ = Observer::Instance();
    if (Observer* hub = hub_.Get()) {
        hub->OnStartGame.Add(this, &GunButtonsHolder::OnStartGame);
        hub->OnWinLevel.Add(this, &GunButtonsHolder::Hide);
        hub->OnLoseLevel.Add(this, &GunButtonsHolder::Hide);
        hub->OnChangeGun.Add(this, &GunButtonsHolder::UpdateButtons);
    }
    if (engine::Button* arrow = leftArrow.Get())
        arrow->onClick().Add(this, &GunButtonsHolder::PressLeft);
    if (engine::Button* arrow = rightArrow.Get())
        arrow->onClick().Add(this, &GunButtonsHolder::PressRight);
    Hide();
}

void GunButtonsHolder::OnDestroy()
{
    if (engine::Button* arrow = leftArrow.Get())
        arrow->onClick().Remove(this, &GunButtonsHolder::PressLeft);
    if (engine::Button* arrow = rightArrow.Get())
        arrow->onClick().Remove(this, &GunButtonsHolder::PressRight);
    if (Observer* hub = hub_.Get()) {
        hub->OnStartGame.Remove(this, &GunButtonsHolder::OnStartGame);
        hub->OnWinLevel.Remove(this, &GunButtonsHolder::Hide);
        hub->OnLoseLevel.Remove(this, &GunButtonsHolder::Hide);
        hub->OnChangeGun.Remove(this, &GunButtonsHolder::UpdateButtons);
    }
}

void GunButtonsHolder::OnStartGame()
{
    InitializeButtons();
    if (buttons_.empty())
        return;
    gameObject().SetActive(true);
    UpdateButtons(GunsHolder::LastSelectedGun());
    if (onlyGun_)
        DisableAllButtonsExcept(*onlyGun_);
}

void GunButtonsHolder::Hide() { gameObject().SetActive(false); }

void GunButtonsHolder::InitializeButtons()
{
    const std::vector<GunType> order = SliderOrder();
    buttons_.clear();
    std::size_t given = 0;
    for (const engine::Ref<GunButton>& ref : gunButtons) {
        GunButton* button = ref.Get();
        if (button == nullptr)
            continue;
        if (given < order.size()) {
            button->Initialize(order[given++]);
            button->gameObject().SetActive(true);
            buttons_.push_back(ref);
        } else {
            button->gameObject().SetActive(false);
        }
    }
    if (!order.empty() && gunButtons.size() > order.size())
        engine::Log::Error("GunButtonsHolder on '{}' has {} gun buttons for {} guns; the spare buttons are hidden", gameObject().name(),
                           gunButtons.size(), order.size());
    nearestButtonIndex_ = 0;
}

void GunButtonsHolder::UpdateButtons(GunType selectedGun)
{
    for (std::size_t k = 0; k < buttons_.size(); ++k) {
        GunButton* button = buttons_[k].Get();
        if (button == nullptr)
            continue;
        const bool selected = button->Gun() == selectedGun;
        button->SetColorAsSelected(selected);
        if (selected)
            nearestButtonIndex_ = static_cast<int>(k);
    }
    SetShown(leftArrow, !onlyGun_ && nearestButtonIndex_ > 0);
    SetShown(rightArrow, !onlyGun_ && nearestButtonIndex_ + 1 < static_cast<int>(buttons_.size()));
    PlaceButtons();
}

void GunButtonsHolder::PlaceButtons()
{
    for (std::size_t k = 0; k < buttons_.size(); ++k) {
        GunButton* button = buttons_[k].Get();
        auto* rect = button != nullptr ? button->GetComponent<engine::RectTransform>() : nullptr;
        if (rect == nullptr)
            continue;
        const float offset = static_cast<float>(static_cast<int>(k) - nearestButtonIndex_);
        rect->SetAnchoredPosition({kDistanceBtwnButtons * offset, rect->anchoredPosition().y});
    }
}

void GunButtonsHolder::SwitchGunByArrow(int direction)
{
    if (direction == 0 || onlyGun_)
        return;
    const int step = direction > 0 ? 1 : -1;
    for (int index = nearestButtonIndex_ + step; index >= 0 && index < static_cast<int>(buttons_.size()); index += step) {
        GunButton* button = buttons_[static_cast<std::size_t>(index)].Get();
        if (button != nullptr && !button->IsLocked()) {
            button->OnChangeGun();
            return;
        }
    }
}

void GunButtonsHolder::DisableAllButtonsExcept(GunType gunType)
{
    onlyGun_ = gunType;
    SetShown(leftArrow, false);
    SetShown(rightArrow, false);
    for (const engine::Ref<GunButton>& ref : buttons_)
        if (GunButton* button = ref.Get(); button != nullptr && button->Gun() != gunType)
            button->gameObject().SetActive(false);
}

GunButton* GunButtonsHolder::ShownButtonOf(GunType gunType) const
{
    for (const engine::Ref<GunButton>& ref : buttons_)
        if (GunButton* button = ref.Get(); button != nullptr && button->Gun() == gunType && button->gameObject().activeSelf())
            return button;
    return nullptr;
}

} // namespace game
