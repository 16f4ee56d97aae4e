#pragma once

#include <vector>

#include "engine/core/Ref.h"
#include "engine/data/Assets.h"
#include "engine/scene/Behaviour.h"

namespace engine {
class GameObject;
class Material;
class Renderer;
} // namespace engine

namespace game {

// A gun's element as the hands wear it: the element's material and colour, and the effect
// objects that go onto the hands' effect places while the gun is held.
class HandsEffectsHolder : public engine::Behaviour {
public:
    engine::AssetRef<engine::Material> powerMaterial;
    std::vector<engine::Ref<engine::GameObject>> effects; // matched by index with the hands' places

    // Recolours the hands (textured parts take the element's colour, plain parts its material)
    // and shows the effects on the places.
    void PlaceEffects(const std::vector<engine::Ref<engine::GameObject>>& effectsPlaces,
                      const std::vector<engine::Ref<engine::Renderer>>& colorChangeable);
    // Takes the effects back under the gun, hidden.
    void ReturnEffects();

private:
    void Recolour(engine::Renderer& part) const;
};

} // namespace game
