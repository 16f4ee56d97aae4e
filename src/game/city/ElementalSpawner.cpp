/*
 * Takes a building's elemental from the pool named by its data and stands it at the building,
 * while the scene's count is below the limit. A building without an elemental name gets nullptr
 * with no error, whereas a name that yields no object is logged. The count never goes down here,
 * so it is a total and not the number now standing.
 */
#include "game/city/ElementalSpawner.h"

#include "engine/core/Log.h"
#include "engine/data/TypeRegistry.h"
#include "engine/scene/GameObject.h"
#include "game/city/MiningBuilding.h"
#include "game/frame/ObjectPooler.h"

namespace game {

ENGINE_COMPONENT(ElementalSpawner) {}

engine::GameObject* ElementalSpawner::SpawnElemental(MiningBuilding& building)
{
    if (currentElementalsCount_ >= MaxElementalsCount)
        return nullptr;
    const std::string& name = building.Data().elementalName;
    ObjectPooler* pooler = ObjectPooler::Instance();
    if (name.empty() || pooler == nullptr)
        return nullptr;
    ++currentElementalsCount_;
    engine::GameObject* elemental = pooler->SpawnObject(name);
    if (elemental == nullptr) {
        engine::Log::Error("City: no elemental \"{}\" for the building \"{}\"", name, building.Data().buildingName);
        return nullptr;
    }
    // Deactivated while it moves, so its walk starts from its new home when it is activated.
    elemental->SetActive(false);
    elemental->transform().SetParent(&building.transform(), false);
    elemental->transform().SetLocalPosition(glm::vec3(0.0f));
    elemental->SetActive(true);
    return elemental;
}

} // namespace game
