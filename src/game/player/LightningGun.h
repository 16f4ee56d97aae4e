#pragma once

#include <vector>

#include "engine/core/Ref.h"
#include "game/enemies/ILightningObject.h"
#include "game/player/Gun.h"

namespace game {

class LightningGunVisual;

// Held, it builds a chain of conductors: every conductor the muzzle cast reaches joins the chain
// and the bolt, and the whole chain is electrocuted every frame, even after the aim has moved
// on, until the touch ends. Tapped, it strikes the aimed point.
class LightningGun : public Gun {
public:
    engine::Ref<LightningGunVisual> visual;
    float effectTime = 1.0f;
    float fullEffectDamage = 10.0f;

    void ResetGun() override;
    void Fire() override;
    void Shot(glm::vec3 toPosition) override;

    // In the order reached; a conductor destroyed since reads as empty and is skipped.
    [[nodiscard]] const std::vector<engine::Ref<ILightningObject>>& conductionPath() const { return conductionPath_; }

private:
    void AddToChain(ILightningObject& conductor);
    [[nodiscard]] bool InChain(const ILightningObject& conductor) const;
    void SetVisualEnabled(bool enabled);

    std::vector<engine::Ref<ILightningObject>> conductionPath_;
};

} // namespace game
