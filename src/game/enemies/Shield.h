#pragma once

#include <vector>

#include "engine/core/Ref.h"
#include "engine/scene/Behaviour.h"
#include "game/GameTypes.h"
#include "game/enemies/IgnoreComponents.h"

namespace engine {
class Renderer;
}

namespace game {

// Makes an enemy ignore one gun: shows that gun's shield material and, 0.1 s after start,
// removes the parts its entries name. The wave spawner chooses the gun before the enemy
// becomes active, so the shield applies the chosen gun's entries.
class Shield : public engine::Behaviour {
public:
    GunType ignoredGun = GunType::FireGun;
    engine::Ref<engine::Renderer> renderer;
    std::vector<IgnoreComponents> ignoreComponents;

    void SetIgnoredGun(GunType gun);
    // Takes the material of every entry of the ignored gun again and destroys its component.
    void ApplyShield();

protected:
    void Start() override;

private:
    engine::Sequence ApplyAfterStart();
    void UpdateMaterial();
    void TakeMaterialOf(const IgnoreComponents& entry);
};

} // namespace game
