/*
 * Hands one target to the LookAtTarget components found during Awake and switches their gaze on;
 * those created later are not reached.
 */
#include "game/enemies/SetEnemiesLookAt.h"

#include "engine/core/Log.h"
#include "engine/data/TypeRegistry.h"
#include "engine/scene/Objects.h"
#include "game/enemies/LookAtTarget.h"

namespace game {

ENGINE_COMPONENT(SetEnemiesLookAt) { type.Field("_target", &SetEnemiesLookAt::_target); }

void SetEnemiesLookAt::Awake()
{
    // A missing target only warns: the loop still runs and passes null on.
    if (!_target)
        engine::Log::Warning("SetEnemiesLookAt on '{}' has no target: the enemies look at nothing", gameObject().name());
    for (LookAtTarget* look : engine::FindObjectsOfType<LookAtTarget>()) {
        look->CanLookAt(true);
        look->SetIKTarget(_target.Get());
    }
}

} // namespace game
