#include "game/player/FireShot.h"

#include "engine/data/TypeRegistry.h"
#include "engine/render/TrailRenderer.h"
#include "engine/scene/GameObject.h"
#include "game/enemies/IFiringObject.h"

namespace game {

ENGINE_COMPONENT(FireShot) { type.Base<TimedElementShot>().Field("trailRenderer", &FireShot::trailRenderer); }

void FireShot::Touch(engine::GameObject& other)
{
    if (IFiringObject* target = other.GetComponent<IFiringObject>())
        target->Fire(fullEffectDamage, effectTime);
}

void FireShot::OnLaunched()
{
    if (engine::TrailRenderer* trail = trailRenderer.Get()) {
        trail->SetEmitting(true);
        trail->Clear();
    }
}

void FireShot::OnReturned()
{
    if (engine::TrailRenderer* trail = trailRenderer.Get()) {
        trail->Clear();
        trail->SetEmitting(false);
    }
}

} // namespace game
