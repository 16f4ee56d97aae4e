#pragma once

#include <vector>

#include "engine/core/Ref.h"
#include "engine/scene/Behaviour.h"

namespace engine {
class ParticleSystem;
}

namespace game {

// The pooled explosion effect.
class Explosion : public engine::Behaviour {
public:
    std::vector<engine::Ref<engine::ParticleSystem>> particles;

    // Plays every particle effect, in order.
    void PlayParticles();
};

} // namespace game
