#pragma once

#include <cstdint>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/scene/Behaviour.h"
#include "game/city/MiningBuildingData.h"

namespace engine {
class Button;
class GameObject;
class Text;
} // namespace engine

namespace game {

// Buys the chosen building: for money when the money suffices, otherwise for a rewarded video.
// Every change of mode replaces the press handler, so one press does one thing.
class BuildButton : public engine::Behaviour {
public:
    engine::Ref<engine::Button> _button;
    engine::Ref<engine::Text> _costText;
    engine::Ref<engine::GameObject> _freeText;
    engine::Ref<engine::GameObject> _videoWaiter;

    engine::Event<const MiningBuildingData&> OnBuildingBought;

    void UpdateButton();
    void ShowPurchaseState(const MiningBuildingData& data);
    void SetAsUnavailable();

    [[nodiscard]] std::int32_t BuildingCost() const { return _buildingCost; }
    [[nodiscard]] bool OffersVideo() const { return offersVideo_; }

private:
    void BuyForCoins();
    void BuyForVideo();
    void Buy();
    void SetShown(const engine::Ref<engine::GameObject>& object, bool shown) const;

    std::int32_t _buildingCost = 0;
    MiningBuildingData _selectedBuildingData;
    bool offersVideo_ = false;
    bool videoPending_ = false;
    bool _alreadyBoughtForCoins = false;
    bool _alreadyBoughtForVideo = false;
};

} // namespace game
