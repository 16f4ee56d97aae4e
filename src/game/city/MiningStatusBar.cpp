/*
 * Floats a bar over one building and swaps between a filling image and a collect button.
 * Initialize binds the building; Update then follows it on screen each frame but checks the mining
 * time only every UpdateStatusFramePeriod frames. A click pays through the building, which has the
 * final say on whether the period is over.
 */
#include "game/city/MiningStatusBar.h"

#include <algorithm>

#include "engine/clock/TextFormat.h"
#include "engine/data/TypeRegistry.h"
#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/city/MiningBuilding.h"
#include "game/ui/CoinAnimator.h"
#include "game/ui/MoneyViewer.h"

namespace game {

ENGINE_COMPONENT(MiningStatusBar)
{
    type.Field("_miningProgressImage", &MiningStatusBar::_miningProgressImage)
        .Field("_getCoinsButton", &MiningStatusBar::_getCoinsButton)
        .Field("_getCoinsText", &MiningStatusBar::_getCoinsText);
}

void MiningStatusBar::Initialize(MoneyViewer* moneyViewer, MiningBuilding& miningBuilding)
{
    _camera = engine::Camera::main();
    _moneyViewer = moneyViewer;
    _building = &miningBuilding;
    _currentFrame = 0;
    if (engine::Text* text = _getCoinsText.Get())
        text->SetText(engine::TextFormat::Format("GET {0}", miningBuilding.Data().coinsPerTime));
    // Replacing the handlers instead of adding one keeps a bar that is initialized again from
    // collecting twice per click.
    if (engine::Button* button = _getCoinsButton.Get())
        button->ReplaceClickHandlers([this] { GetCoins(); }, this);
    // Starts from the progress image; the last call below then brings up the button at once if
    // coins are already waiting.
    SetButtonShown(false);
    RefreshProgress();
    ShowButtonIfTimeHasCome();
}

bool MiningStatusBar::IsButtonShown() const
{
    const engine::Button* button = _getCoinsButton.Get();
    // Reads the button's own flag, so a hidden parent does not make it count as not shown.
    return button != nullptr && button->gameObject().activeSelf();
}

void MiningStatusBar::Update()
{
    const MiningBuilding* building = _building.Get();
    // Without its building the bar stays where it is and stops refreshing.
    if (building == nullptr)
        return;
    const engine::Camera* camera = _camera.Get();
    const engine::Transform* place = building->StatusBarPlace();
    if (camera != nullptr) {
        // Without a status bar place the building's own position is used.
        if (auto* rect = GetComponent<engine::RectTransform>())
            rect->SetPosition(camera->WorldToScreenPoint(place != nullptr ? place->position() : building->transform().position()));
    }
    if (++_currentFrame % UpdateStatusFramePeriod != 0)
        return;
    RefreshProgress();
    ShowButtonIfTimeHasCome();
}

void MiningStatusBar::RefreshProgress()
{
    const MiningBuilding* building = _building.Get();
    engine::Image* image = _miningProgressImage.Get();
    if (building == nullptr || image == nullptr)
        return;
    // Divided as doubles, since whole numbers would give 0 until the period ends: 90 of 300
    // seconds fill 0.3, and 400 are clamped to 1. The period is at least 60, so never a division
    // by zero.
    const double fraction = static_cast<double>(building->MiningSecondsElapsed()) / static_cast<double>(building->MiningSeconds());
    image->SetFillAmount(static_cast<float>(std::clamp(fraction, 0.0, 1.0)));
}

void MiningStatusBar::ShowButtonIfTimeHasCome()
{
    const MiningBuilding* building = _building.Get();
    if (building != nullptr && !IsButtonShown() && building->IsTimeToTakeCoins())
        SetButtonShown(true);
}

void MiningStatusBar::SetButtonShown(bool shown)
{
    // Button and image are opposites: exactly one of them is switched on when both are set.
    if (engine::Button* button = _getCoinsButton.Get())
        button->gameObject().SetActive(shown);
    if (engine::Image* image = _miningProgressImage.Get())
        image->gameObject().SetActive(!shown);
}

void MiningStatusBar::GetCoins()
{
    MiningBuilding* building = _building.Get();
    // The money is paid here, before any display work, so a missing viewer or animator costs only
    // the flying coin. A refused collection leaves the button as it is.
    if (building == nullptr || !building->GetCoins())
        return;
    SetButtonShown(false);
    const engine::Button* button = _getCoinsButton.Get();
    const MoneyViewer* viewer = _moneyViewer.Get();
    const engine::Transform* coin = viewer != nullptr ? viewer->Coin.Get() : nullptr;
    if (CoinAnimator* coins = CoinAnimator::Instance(); coins != nullptr && button != nullptr && coin != nullptr)
        coins->SpawnMovingCoins(button->transform(), *coin, 1, kCoinFlightSeconds);
    // Takes the fill back to the start of the new period without waiting for the next periodic
    // check.
    RefreshProgress();
}

} // namespace game
