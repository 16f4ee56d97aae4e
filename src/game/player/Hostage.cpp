/*
 * Turns the hub's point-passed event into a dance trigger on the animator. Awake subscribes and
 * OnDestroy unsubscribes through the same kept hub reference; without a hub nothing is subscribed,
 * and without an animator the event has no effect.
 */
#include "game/player/Hostage.h"

#include "engine/animation/Animator.h"
#include "engine/data/TypeRegistry.h"
#include "game/frame/AnimatorHashes.h"
#include "game/frame/Observer.h"

namespace game {

ENGINE_COMPONENT(Hostage) { type.Field("animator", &Hostage::animator); }

void Hostage::Awake()
{
    hub_ = Observer::Instance();
    if (Observer* hub = hub_.Get())
        hub->OnPointPassed.Add(this, &Hostage::Dance);
}

void Hostage::OnDestroy()
{
    if (Observer* hub = hub_.Get())
        hub->OnPointPassed.Remove(this, &Hostage::Dance);
}

void Hostage::Dance(ControlPoint& /*point*/)
{
    if (engine::Animator* dancer = animator.Get())
        dancer->SetTrigger(AnimatorHashes::Dance);
}

} // namespace game
