/*
 * Fills a strip of gun buttons from the progression data, moves and scales it, and turns drags,
 * arrows and outside requests into a press on one button. The hub's start event fills and shows
 * the strip; its win and lose events hide it. A choice goes through GunButton::OnChangeGun, whose
 * event comes back through the hub to UpdateButtons; that sets nearestButtonIndex_, and Update
 * glides the strip towards that index. Positions in buttons_ double as places on the strip, so
 * button k sits at x 200 * k. While dragging_ is set the glide rests, and while
 * searchNearestButton_ is set the highlight follows the strip instead of the selection.
 */
#include "game/ui/GunButtonsHolder.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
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
    type.Field("scrollPanel", &GunButtonsHolder::scrollPanel);
    type.Field("center", &GunButtonsHolder::center);
}

namespace {

// Keeps the first place of a gun that comes up again, also across calls on the same list: a table
// of A, B, A followed by event guns B, C gives A, B, C. Steps without a gun are passed over.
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
    // Hidden only after the handlers are bound, because the hub's start event is what shows the
    // strip again.
    Hide();
}

void GunButtonsHolder::OnDestroy()
{
    if (engine::Button* arrow = leftArrow.Get())
        arrow->onClick().Remove(this, &GunButtonsHolder::PressLeft);
    if (engine::Button* arrow = rightArrow.Get())
        arrow->onClick().Remove(this, &GunButtonsHolder::PressRight);
    // The hub kept since Awake is used, so the handlers come off the same object they were added
    // to.
    if (Observer* hub = hub_.Get()) {
        hub->OnStartGame.Remove(this, &GunButtonsHolder::OnStartGame);
        hub->OnWinLevel.Remove(this, &GunButtonsHolder::Hide);
        hub->OnLoseLevel.Remove(this, &GunButtonsHolder::Hide);
        hub->OnChangeGun.Remove(this, &GunButtonsHolder::UpdateButtons);
    }
}

void GunButtonsHolder::OnStartGame()
{
    // The order matters: filling resets the index to 0, UpdateButtons moves it to the stored gun,
    // and only then can SnapStrip place the strip without a visible glide from the first gun.
    InitializeButtons();
    if (buttons_.empty())
        return;
    gameObject().SetActive(true);
    UpdateButtons(GunsHolder::LastSelectedGun());
    // A restriction asked for earlier is applied again here, since filling has just switched every
    // button that got a gun back on.
    SnapStrip();
    if (onlyGun_)
        DisableAllButtonsExcept(*onlyGun_);
}

void GunButtonsHolder::Hide() { gameObject().SetActive(false); }

void GunButtonsHolder::InitializeButtons()
{
    const std::vector<GunType> order = SliderOrder();
    buttons_.clear();
    std::size_t given = 0;
    // An empty reference uses up no gun, so buttons_ stays without gaps and the next button takes
    // the gun. With more guns than buttons, the guns at the end of the order get none.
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
    PlaceButtons();
    // An empty order is left out of the error, as a scene without the progression is allowed to
    // have no guns.
    if (!order.empty() && gunButtons.size() > order.size())
        engine::Log::Error("GunButtonsHolder on '{}' has {} gun buttons for {} guns; the spare buttons are hidden", gameObject().name(),
                           gunButtons.size(), order.size());
    nearestButtonIndex_ = 0;
}

void GunButtonsHolder::UpdateButtons(GunType selectedGun)
{
    // When no button holds the selected gun, all of them get the idle tint and the index keeps its
    // former value, so the strip stays where it was heading.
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
    // The size is cast to int before comparing, and with an empty strip 0 + 1 < 0 is false, so
    // neither arrow shows.
    SetShown(rightArrow, !onlyGun_ && nearestButtonIndex_ + 1 < static_cast<int>(buttons_.size()));
}

void GunButtonsHolder::PlaceButtons()
{
    for (std::size_t k = 0; k < buttons_.size(); ++k) {
        GunButton* button = buttons_[k].Get();
        auto* rect = button != nullptr ? button->GetComponent<engine::RectTransform>() : nullptr;
        if (rect != nullptr)
            rect->SetAnchoredPosition({kDistanceBtwnButtons * static_cast<float>(k), rect->anchoredPosition().y});
    }
}

// At distance 80 the scale is 1.2 - 0.5 * 70 / 140 = 0.95. The formula also gives 1.2 at exactly
// 10, so the size does not jump where the near range ends; the std::min keeps it at 0.7 from 150
// on.
float GunButtonsHolder::ButtonScale(float distanceToCenter)
{
    if (distanceToCenter < kNearDistance)
        return kLargestScale;
    const float far = std::min(distanceToCenter, kFarDistance);
    return kLargestScale - (kLargestScale - kSmallestScale) * (far - kNearDistance) / (kFarDistance - kNearDistance);
}

// A strip 1000 units wide that covers 500 pixels gives 2 units per pixel. Without a strip, or
// while its pixel width is still 0, the factor is 1, which avoids a division by zero.
float GunButtonsHolder::UnitsPerPixel() const
{
    const engine::RectTransform* strip = scrollPanel.Get();
    if (strip == nullptr)
        return 1.0f;
    const float pixels = strip->screenRect().size.x;
    return pixels > 0.0f ? strip->rect().size.x / pixels : 1.0f;
}

// Taking the strip's own offset out makes the result independent of how far the strip has moved.
// With 2 units per pixel, a strip at pixel 300 and anchored x -400 rests at pixel 300 + 200 = 500;
// a mark at pixel 540 then gives (540 - 500) * 2 = 80.
float GunButtonsHolder::CenterX() const
{
    const engine::RectTransform* strip = scrollPanel.Get();
    const engine::RectTransform* mark = center.Get();
    if (strip == nullptr || mark == nullptr)
        return 0.0f;
    // Where the strip's pivot stands at x 0, in pixels; the mark's offset from it in strip units.
    const float units = UnitsPerPixel();
    const float restPixel = strip->position().x - strip->anchoredPosition().x / units;
    return (mark->position().x - restPixel) * units;
}

// With the centre at 0, button 3 is centred by strip x -600: later buttons need the strip further
// left.
float GunButtonsHolder::StripTarget(int index) const { return CenterX() - kDistanceBtwnButtons * static_cast<float>(index); }

// Returns -1 when no button passes the filter, so callers must check before indexing. With the
// centre at 0 and the strip at -500, buttons 2 and 3 are both 100 away and 3 is returned.
int GunButtonsHolder::NearestToCenter(bool unlockedOnly) const
{
    const engine::RectTransform* strip = scrollPanel.Get();
    // Without a strip the current index counts as centred, which puts its button at distance 0.
    const float stripX = strip != nullptr ? strip->anchoredPosition().x : StripTarget(nearestButtonIndex_);
    int nearest = -1;
    float best = 0.0f;
    for (std::size_t k = 0; k < buttons_.size(); ++k) {
        const GunButton* button = buttons_[k].Get();
        if (button == nullptr || !button->gameObject().activeSelf() || (unlockedOnly && button->IsLocked()))
            continue;
        const float distance = std::abs(stripX + kDistanceBtwnButtons * static_cast<float>(k) - CenterX());
        // On equal distances the later button wins.
        if (nearest < 0 || distance <= best) {
            nearest = static_cast<int>(k);
            best = distance;
        }
    }
    return nearest;
}

void GunButtonsHolder::Highlight(int index)
{
    for (std::size_t k = 0; k < buttons_.size(); ++k)
        if (GunButton* button = buttons_[k].Get())
            button->SetColorAsSelected(static_cast<int>(k) == index);
}

void GunButtonsHolder::SnapStrip()
{
    if (engine::RectTransform* strip = scrollPanel.Get())
        strip->SetAnchoredPosition({StripTarget(nearestButtonIndex_), strip->anchoredPosition().y});
}

void GunButtonsHolder::Update()
{
    engine::RectTransform* strip = scrollPanel.Get();
    if (strip == nullptr)
        return;
    const float stripX = strip->anchoredPosition().x;
    for (std::size_t k = 0; k < buttons_.size(); ++k) {
        GunButton* button = buttons_[k].Get();
        if (button == nullptr || !button->gameObject().activeSelf())
            continue;
        // The same distance as in NearestToCenter, so the button that grows is also the one the
        // search finds.
        const float distance = std::abs(stripX + kDistanceBtwnButtons * static_cast<float>(k) - CenterX());
        const float scale = ButtonScale(distance);
        button->transform().SetLocalScale({scale, scale, 1.0f});
    }
    // Locked guns take part here, unlike on release: the highlight shows what is at the centre,
    // not what will be selected. The tints are only changed when a button was found.
    if (searchNearestButton_) {
        if (const int nearest = NearestToCenter(false); nearest >= 0)
            Highlight(nearest);
    }
    // Covers a share of what is left, so the strip slows as it arrives: a frame of 0.016 s moves
    // it by 0.24 of the way, 48 of 200 units. The clamp lets a frame longer than 1/15 s land on
    // the target instead of overshooting.
    if (!dragging_) {
        // Real time: the glide also finishes while the game runs slowed down.
        const float share = std::clamp(engine::Time::unscaledDeltaTime() * kGlideRate, 0.0f, 1.0f);
        strip->SetAnchoredPosition({stripX + (StripTarget(nearestButtonIndex_) - stripX) * share, strip->anchoredPosition().y});
    }
}

void GunButtonsHolder::StartDrag()
{
    if (onlyGun_ || buttons_.empty())
        return;
    // The wait from an earlier drag may still be running; left alone, it would end the highlight
    // search in the middle of this drag.
    StopSequence(endSearch_);
    dragging_ = true;
    searchNearestButton_ = true;
}

void GunButtonsHolder::DragBy(float stripUnits)
{
    if (!dragging_)
        return;
    if (engine::RectTransform* strip = scrollPanel.Get())
        strip->SetAnchoredPosition({strip->anchoredPosition().x + stripUnits, strip->anchoredPosition().y});
}

void GunButtonsHolder::StopDrag()
{
    if (!dragging_)
        return;
    dragging_ = false;
    endSearch_ = StartSequence(EndSearchLater());
    // When every shown gun is locked the index stays as it was, and with dragging_ cleared the
    // strip glides back to it.
    const int nearest = NearestToCenter(true);
    if (nearest < 0)
        return;
    nearestButtonIndex_ = nearest;
    if (GunButton* button = buttons_[static_cast<std::size_t>(nearest)].Get())
        button->OnChangeGun();
    // The gun may have been selected already: the strip still comes to rest on the selection.
    UpdateButtons(GunsHolder::LastSelectedGun());
}

// During the wait Update tints by position, so the selection's tint has to be restored once the
// search is off.
engine::Sequence GunButtonsHolder::EndSearchLater()
{
    co_await engine::Wait::RealSeconds(kSearchAfterDragSeconds);
    searchNearestButton_ = false;
    UpdateButtons(GunsHolder::LastSelectedGun());
}

void GunButtonsHolder::OnBeginDrag(const engine::PointerEventData&) { StartDrag(); }

// The pointer's delta is in screen pixels while the strip moves in its own units.
void GunButtonsHolder::OnDrag(const engine::PointerEventData& pointer) { DragBy(pointer.delta.x * UnitsPerPixel()); }

void GunButtonsHolder::OnEndDrag(const engine::PointerEventData&) { StopDrag(); }

void GunButtonsHolder::SwitchGunByArrow(int direction)
{
    if (direction == 0 || onlyGun_)
        return;
    const int step = direction > 0 ? 1 : -1;
    // Locked guns are stepped over: from index 1 with 2 locked, the right arrow presses 3. If only
    // locked guns remain that way, the selection stays.
    for (int index = nearestButtonIndex_ + step; index >= 0 && index < static_cast<int>(buttons_.size()); index += step) {
        GunButton* button = buttons_[static_cast<std::size_t>(index)].Get();
        if (button != nullptr && !button->IsLocked()) {
            button->OnChangeGun();
            return;
        }
    }
}

bool GunButtonsHolder::SelectGun(GunType gunType)
{
    if (onlyGun_ && *onlyGun_ != gunType)
        return false;
    // Hidden, the strip is not in use: filled again, its locks follow a gun bought meanwhile.
    if (!gameObject().activeSelf())
        InitializeButtons();
    for (const engine::Ref<GunButton>& ref : buttons_)
        if (GunButton* button = ref.Get(); button != nullptr && button->Gun() == gunType && !button->IsLocked()) {
            // A gun that is already selected also counts as success, although OnChangeGun then
            // raises nothing.
            button->OnChangeGun();
            return true;
        }
    return false;
}

// The hidden buttons keep their places in buttons_, so indices and strip targets stay valid.
// Before the strip is filled only the gun is remembered, and OnStartGame applies it.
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
