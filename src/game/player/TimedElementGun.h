#pragma once

#include "game/player/ShotSteps.h"
#include "game/player/StreamGun.h"

namespace game {

// The fire, ice and poison guns, whose elements share one contract: held, the gun hands
// `fullEffectDamage` over `effectTime` seconds to every target around the aimed point that
// implements the element's interface `Element`; any other target is immune. The single shot is
// each gun's own. Not a component of its own: each gun registers these fields under its own name,
// so content names only the gun.
template <typename Element>
class TimedElementGun : public StreamGun {
public:
    float effectTime = 1.0f;
    float fullEffectDamage = 10.0f;

protected:
    void ApplyTo(engine::Collider& hit) override
    {
        if (Element* target = ShotSteps::TargetOf<Element>(&hit))
            target->Fire(fullEffectDamage, effectTime);
    }
};

} // namespace game
