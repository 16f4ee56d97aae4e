/*
 * Plays the effects in list order, skipping references that do not resolve; an empty list plays
 * nothing.
 */
#include "game/enemies/Explosion.h"

#include "engine/data/TypeRegistry.h"
#include "engine/render/ParticleSystem.h"

namespace game {

ENGINE_COMPONENT(Explosion) { type.Field("particles", &Explosion::particles); }

void Explosion::PlayParticles()
{
    for (const engine::Ref<engine::ParticleSystem>& ref : particles)
        if (engine::ParticleSystem* system = ref.Get())
            system->Play();
}

} // namespace game
