/*
 * Reacts to the first touched object that carries an IInflatingObject: swells it, pauses it if it
 * is also a StrikingEnemy, then returns the shot. Anything else leaves the shot flying.
 */
#include "game/player/InflationShot.h"

#include "engine/data/TypeRegistry.h"
#include "engine/physics/Collider.h"
#include "engine/scene/GameObject.h"
#include "game/enemies/IInflatingObject.h"
#include "game/enemies/StrikingEnemy.h"
#include "game/frame/UsefulMethods.h"

namespace game {

ENGINE_COMPONENT(InflationShot)
{
    type.Base<StraightShot>().Field("inflationStep", &InflationShot::inflationStep).Field("effectTime", &InflationShot::effectTime);
}

void InflationShot::OnTriggerEnter(engine::Collider& other)
{
    IInflatingObject* target = other.gameObject().GetComponent<IInflatingObject>();
    if (target == nullptr)
        return;
    target->Inflate(inflationStep, effectTime);
    StopForAWhile(other.gameObject());
    Return();
}

void InflationShot::StopForAWhile(engine::GameObject& body) const
{
    StrikingEnemy* striker = body.GetComponent<StrikingEnemy>();
    if (striker == nullptr)
        return;
    striker->Stop();
    // Bound to the enemy: one removed meanwhile is not called.
    if (UsefulMethods* methods = UsefulMethods::Instance()) {
        engine::Ref<StrikingEnemy> later(striker);
        // The timer belongs to UsefulMethods and the enemy, not to this shot, which goes back to
        // its pool at once. With effectTime 1 the enemy tries to attack again after 1 s.
        methods->DelayedCall(effectTime, *striker, [later] {
            if (StrikingEnemy* stillThere = later.Get())
                stillThere->TryStartRunNAttack();
        });
    }
}

} // namespace game
