/*
 * Decides whether the next building is paid with money or with a video, and carries out the
 * purchase. ShowPurchaseState stores the chosen building and UpdateButton reads price and wallet
 * to pick the mode, its labels and its press handler. Both ways of paying end in Buy, which
 * announces the building, raises the price and refreshes the button.
 */
#include "game/city/BuildButton.h"

#include "engine/data/TypeRegistry.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/ads/ADManager.h"
#include "game/city/CityProgress.h"
#include "game/progression/PlayerWallet.h"

namespace game {

ENGINE_COMPONENT(BuildButton)
{
    type.Field("_button", &BuildButton::_button)
        .Field("_costText", &BuildButton::_costText)
        .Field("_freeText", &BuildButton::_freeText)
        .Field("_videoWaiter", &BuildButton::_videoWaiter);
}

namespace {

void Paint(engine::Button& button, engine::Color color)
{
    if (auto* image = button.GetComponent<engine::Image>())
        image->SetColor(color);
}

} // namespace

void BuildButton::SetShown(const engine::Ref<engine::GameObject>& object, bool shown) const
{
    if (engine::GameObject* found = object.Get())
        found->SetActive(shown);
}

void BuildButton::ShowPurchaseState(const MiningBuildingData& data)
{
    _selectedBuildingData = data;
    // The two flags last until the next choice, so each choice can be bought once per way of
    // paying.
    _alreadyBoughtForCoins = false;
    _alreadyBoughtForVideo = false;
    UpdateButton();
}

void BuildButton::UpdateButton()
{
    const CityProgress* city = CityProgress::Instance();
    _buildingCost = city != nullptr ? city->NextBuildingPrice() : 0;
    if (engine::Text* cost = _costText.Get())
        cost->SetText(std::to_string(_buildingCost));
    engine::Button* button = _button.Get();
    if (button == nullptr)
        return;
    // At a price of 50, 49 money offers the video and 50 already pays.
    offersVideo_ = PlayerWallet::GetCurrency(Currency::Money) < _buildingCost;
    button->SetInteractable(true);
    Paint(*button, engine::Color::white);
    if (_costText)
        _costText->gameObject().SetActive(!offersVideo_);
    SetShown(_freeText, offersVideo_);
    SetShown(_videoWaiter, offersVideo_);
    if (offersVideo_)
        button->ReplaceClickHandlers([this] { BuyForVideo(); }, this);
    else
        button->ReplaceClickHandlers([this] { BuyForCoins(); }, this);
}

// Drops the press handler as well as greying the button out; a later UpdateButton restores both.
void BuildButton::SetAsUnavailable()
{
    engine::Button* button = _button.Get();
    if (button == nullptr)
        return;
    button->onClick().Clear();
    button->SetInteractable(false);
    Paint(*button, engine::Color{0.5f, 0.5f, 0.5f, 0.5f});
    if (_costText)
        _costText->gameObject().SetActive(true);
    SetShown(_freeText, false);
    SetShown(_videoWaiter, false);
}

void BuildButton::BuyForCoins()
{
    // The wallet does not refuse a debt: the price is checked here, at the press.
    if (_alreadyBoughtForCoins || PlayerWallet::GetCurrency(Currency::Money) < _buildingCost) {
        // The money may have changed since the button was last drawn, so a refused press redraws
        // it, which can switch it to the video.
        UpdateButton();
        return;
    }
    _alreadyBoughtForCoins = true;
    PlayerWallet::DecreaseCurrency(Currency::Money, _buildingCost);
    Buy();
}

void BuildButton::BuyForVideo()
{
    ADManager* ads = ADManager::Instance();
    if (ads == nullptr) {
        UpdateButton();
        return;
    }
    // A second press while the video is asked for would ask for another.
    if (videoPending_)
        return;
    // Set before the request: if an answer came during ShowRewardedAd, setting it afterwards would
    // leave it stuck and block later presses.
    videoPending_ = true;
    ads->onRewardedAdFailedOrDiscarded.Add([this] {
        videoPending_ = false;
        UpdateButton();
    }, this);
    ads->onRewardedAdRewarded.Add([this] {
        videoPending_ = false;
        // A reward reported twice for the same choice builds once.
        if (_alreadyBoughtForVideo)
            return;
        _alreadyBoughtForVideo = true;
        Buy();
    }, this);
    ads->ShowRewardedAd(RewardedVideoPlacement::MetaGameBuild);
}

void BuildButton::Buy()
{
    // Listeners run before the price goes up; the refresh comes last so that it shows the new
    // price.
    OnBuildingBought.Raise(_selectedBuildingData);
    if (CityProgress* city = CityProgress::Instance())
        city->IncreaseNextBuildingPrice();
    UpdateButton();
}

} // namespace game
