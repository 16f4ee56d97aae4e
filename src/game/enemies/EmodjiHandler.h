#pragma once

#include <map>

#include "engine/core/Ref.h"
#include "engine/data/EnumNames.h"
#include "engine/scene/Behaviour.h"

namespace engine {
class GameObject;
}

namespace game {

enum class Emodji { Angry = 0, Damaged = 1, Defeated = 2, Valentined = 3 };

// The emoji above the enemy's head: exactly one of them shows at a time.
class EmodjiHandler : public engine::Behaviour {
public:
    engine::Ref<engine::GameObject> angry;
    engine::Ref<engine::GameObject> damaged;
    engine::Ref<engine::GameObject> defeated;
    engine::Ref<engine::GameObject> _valentined;
    // The enemy's decoration for the Valentine event, shown only while the event runs.
    engine::Ref<engine::GameObject> _valentineRim;

    void SetEmodji(Emodji emodji);

protected:
    void Start() override;

private:
    std::map<Emodji, engine::Ref<engine::GameObject>> emodjis;
};

} // namespace game

ENGINE_ENUM_NAMES(game::Emodji, {{game::Emodji::Angry, "Angry"},
                                 {game::Emodji::Damaged, "Damaged"},
                                 {game::Emodji::Defeated, "Defeated"},
                                 {game::Emodji::Valentined, "Valentined"}});
