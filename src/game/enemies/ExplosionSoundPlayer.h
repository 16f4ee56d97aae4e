#pragma once

#include "engine/core/Ref.h"
#include "engine/scene/Behaviour.h"
#include "game/GameTypes.h"
#include "game/enemies/IExplodable.h"

namespace game {

// Plays the explosion sound of its kind when the explodable on its object goes off.
class ExplosionSoundPlayer : public engine::Behaviour {
public:
    ExplosionType explosionType = ExplosionType::Barrel;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void PlayExplosion();

    engine::Ref<IExplodable> explodable;
};

} // namespace game
