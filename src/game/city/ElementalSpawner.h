#pragma once

#include <cstdint>

#include "game/frame/Singleton.h"

namespace engine {
class GameObject;
}

namespace game {

class MiningBuilding;

// Gives each building of the city scene its elemental, up to a fixed number per scene.
class ElementalSpawner : public Singleton<ElementalSpawner> {
public:
    static constexpr std::int32_t MaxElementalsCount = 50;

    // The building's elemental, standing at the building; nullptr once the scene has made its
    // share, or when no pool holds the building's elemental.
    engine::GameObject* SpawnElemental(MiningBuilding& building);

    [[nodiscard]] std::int32_t CurrentElementalsCount() const { return currentElementalsCount_; }

private:
    // Per spawner, so a new city scene starts counting again.
    std::int32_t currentElementalsCount_ = 0;
};

} // namespace game
