#pragma once

#include "engine/core/Ref.h"
#include "engine/data/Assets.h"
#include "engine/render/Material.h"
#include "engine/scene/Component.h"
#include "game/GameTypes.h"

namespace game {

// One entry of a shield: what a shield against `ifIgnoredGun` looks like and which part of the
// enemy it takes away (typically the element receiver of that gun, leaving the enemy immune).
struct IgnoreComponents {
    GunType ifIgnoredGun = GunType::FireGun;
    engine::Ref<engine::Component> destroyComponent;
    engine::AssetRef<engine::Material> ignoreMaterial;
};

} // namespace game
