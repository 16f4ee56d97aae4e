#pragma once

#include <cstdint>

#include "engine/core/Ref.h"
#include "engine/scene/Behaviour.h"

namespace engine {
class Button;
class Camera;
class Image;
class Text;
} // namespace engine

namespace game {

class MiningBuilding;
class MoneyViewer;

// The bar floating over a building: the mining progress, and once the period has passed the
// button that collects, with a coin flying to the money counter.
class MiningStatusBar : public engine::Behaviour {
public:
    static constexpr std::int32_t UpdateStatusFramePeriod = 100;
    static constexpr float kCoinFlightSeconds = 1.0f;

    engine::Ref<engine::Image> _miningProgressImage;
    engine::Ref<engine::Button> _getCoinsButton;
    engine::Ref<engine::Text> _getCoinsText;

    void Initialize(MoneyViewer* moneyViewer, MiningBuilding& miningBuilding);
    // What the button does: pays, hides the button and sends a coin to the counter.
    void GetCoins();

    [[nodiscard]] MiningBuilding* Building() const { return _building.Get(); }
    [[nodiscard]] bool IsButtonShown() const;

protected:
    void Update() override;

private:
    void RefreshProgress();
    void ShowButtonIfTimeHasCome();
    void SetButtonShown(bool shown);

    engine::Ref<MoneyViewer> _moneyViewer;
    engine::Ref<MiningBuilding> _building;
    engine::Ref<engine::Camera> _camera;
    std::int32_t _currentFrame = 0;
};

} // namespace game
