#pragma once

#include <string_view>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/scene/Behaviour.h"

namespace engine {
class Canvas;
}

namespace game {

class City;
class MiningBuilding;
class MiningStatusBar;
class MoneyViewer;

// The status bars of the shown buildings, made again from their pool whenever the city is shown.
class MiningStatusBarsHolder : public engine::Behaviour {
public:
    static constexpr std::string_view PoolMiningStatusBar = "MiningStatusBar";

    bool _useBarsScaling = false;
    bool _scaleByWidth = true;
    engine::Ref<MoneyViewer> _moneyViewer;
    engine::Ref<engine::Canvas> _canvasScaler;
    engine::Ref<City> _city;

    [[nodiscard]] const std::vector<engine::Ref<MiningStatusBar>>& StatusBars() const { return _statusBars; }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void MakeBars();
    void MakeBar(MiningBuilding& building);
    [[nodiscard]] float BarScale() const;

    std::vector<engine::Ref<MiningStatusBar>> _statusBars;
};

} // namespace game
