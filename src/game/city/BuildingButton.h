#pragma once

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/data/Assets.h"
#include "engine/scene/Behaviour.h"
#include "game/city/MiningBuildingData.h"

namespace engine {
class Button;
class Image;
} // namespace engine

namespace game {

// One building type to choose for the selected cell.
class BuildingButton : public engine::Behaviour {
public:
    engine::AssetRef<MiningBuildingDataAsset> _dataAsset;
    engine::Ref<engine::Button> _button;
    engine::Ref<engine::Image> _buildingImage;

    engine::Event<const MiningBuildingData&> OnBuildingSelected;

    void Select();

protected:
    void Awake() override;
    void OnDestroy() override;
};

} // namespace game
