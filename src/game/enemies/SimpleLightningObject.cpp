/*
 * Each Conduct shows the effect and restarts a single countdown that hides it again, so hits that
 * overlap lengthen the display.
 */
#include "game/enemies/SimpleLightningObject.h"

#include "engine/data/TypeRegistry.h"
#include "engine/scene/GameObject.h"
#include "game/enemies/PhysicsStepTimer.h"

namespace game {

ENGINE_COMPONENT(SimpleLightningObject) { type.Field("lightningEffect", &SimpleLightningObject::lightningEffect); }

void SimpleLightningObject::Conduct(float /*fullEffectDamage*/, float effectTime)
{
    if (engine::GameObject* effect = lightningEffect.Get())
        effect->SetActive(true);
    // The earlier countdown has to stop first; left running, it would hide the effect partway
    // through the new hit's time.
    StopSequence(stopTimer_);
    stopTimer_ = {};
    if (gameObject().activeInHierarchy())
        stopTimer_ = StartSequence(StopAfter(effectTime));
}

engine::Sequence SimpleLightningObject::StopAfter(float effectTime)
{
    co_await WaitPhysicsSeconds(effectTime);
    if (engine::GameObject* effect = lightningEffect.Get())
        effect->SetActive(false);
    stopTimer_ = {};
}

} // namespace game
