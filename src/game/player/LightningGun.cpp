/*
 * Fire shows the bolt, sets up the ray, casts it, adds newly hit conductors to conductionPath_ and
 * then conducts through the whole path. The path and the drawn bolt grow together in AddToChain
 * and are emptied together in ResetGun. Shot leaves the chain alone and spawns a pooled strike at
 * the aimed point.
 */
#include "game/player/LightningGun.h"

#include <algorithm>

#include "engine/data/TypeRegistry.h"
#include "engine/physics/Collider.h"
#include "engine/scene/GameObject.h"
#include "game/frame/GameConstants.h"
#include "game/player/LightningGunVisual.h"
#include "game/player/LightningShot.h"
#include "game/player/ShotSteps.h"

namespace game {

ENGINE_COMPONENT(LightningGun)
{
    type.Base<Gun>()
        .Field("visual", &LightningGun::visual)
        .Field("effectTime", &LightningGun::effectTime)
        .Field("fullEffectDamage", &LightningGun::fullEffectDamage);
}

void LightningGun::Fire()
{
    SetVisualEnabled(true);
    SetUpRay();
    TryCastRayToCacheHits();
    // A conductor can be hit again on later frames or through several colliders; InChain keeps it
    // from joining twice and being conducted twice in one frame.
    for (const auto& entry : hits())
        if (ILightningObject* conductor = ShotSteps::TargetOf<ILightningObject>(entry); conductor != nullptr && !InChain(*conductor))
            AddToChain(*conductor);
    for (const auto& link : conductionPath_)
        if (ILightningObject* conductor = link.Get())
            conductor->Conduct(fullEffectDamage, effectTime);
}

bool LightningGun::InChain(const ILightningObject& conductor) const
{
    return std::any_of(conductionPath_.begin(), conductionPath_.end(), [&conductor](const auto& link) { return link.Get() == &conductor; });
}

void LightningGun::AddToChain(ILightningObject& conductor)
{
    conductionPath_.emplace_back(&conductor);
    LightningGunVisual* bolt = visual.Get();
    // A conductor without a center still joins the chain and is electrocuted; only the drawn bolt
    // leaves it out.
    if (engine::GameObject* center = conductor.Center(); bolt != nullptr && center != nullptr)
        bolt->InsertIntoPath(center->transform());
}

void LightningGun::ResetGun()
{
    ResetToRest();
    SetVisualEnabled(false);
    if (LightningGunVisual* bolt = visual.Get())
        bolt->ClearPath();
    conductionPath_.clear();
}

void LightningGun::Shot(glm::vec3 toPosition)
{
    if (ObjectPooler* pooler = ObjectPooler::Instance())
        pooler->SpawnObject(GameConstants::PoolLightningShot, toPosition);
}

void LightningGun::SetVisualEnabled(bool enabled)
{
    if (LightningGunVisual* bolt = visual.Get())
        bolt->SetEffectEnabled(enabled);
}

} // namespace game
