/*
 * Turns a press on one building's button into an event that carries that building's data. Awake
 * sets the icon and connects the press to Select, which reads the asset again and raises
 * OnBuildingSelected.
 */
#include "game/city/BuildingButton.h"

#include "engine/core/Log.h"
#include "engine/data/TypeRegistry.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"

namespace game {

ENGINE_COMPONENT(BuildingButton)
{
    type.Field("_dataAsset", &BuildingButton::_dataAsset).Field("_button", &BuildingButton::_button).Field("_buildingImage", &BuildingButton::_buildingImage);
}

void BuildingButton::Awake()
{
    const MiningBuildingDataAsset* asset = _dataAsset.Get();
    if (asset == nullptr) {
        engine::Log::Error("BuildingButton on '{}' names no building; it offers nothing", gameObject().name());
        // Leaving here keeps the press unconnected, so a button without data stays silent.
        return;
    }
    // An empty icon name leaves the image with the sprite it already has.
    if (engine::Image* image = _buildingImage.Get(); image != nullptr && !asset->data.buildingIcon.empty())
        image->SetSprite(asset->data.buildingIcon);
    if (engine::Button* button = _button.Get())
        button->onClick().Add(this, &BuildingButton::Select);
}

void BuildingButton::OnDestroy()
{
    if (engine::Button* button = _button.Get())
        button->onClick().Remove(this, &BuildingButton::Select);
}

void BuildingButton::Select()
{
    if (const MiningBuildingDataAsset* asset = _dataAsset.Get())
        OnBuildingSelected.Raise(asset->data);
}

} // namespace game
