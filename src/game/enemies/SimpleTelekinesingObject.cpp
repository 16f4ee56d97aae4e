/*
 * Collect parents the prop to a holder, takes it out of physics and tweens it into place; Launch
 * reverses this and gives the body a velocity. They share isCollected_, which blocks a second
 * grab, and grabSerial_, which ties each delayed release to its own grab.
 */
#include "game/enemies/SimpleTelekinesingObject.h"

#include "engine/data/TypeRegistry.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/Transform.h"
#include "engine/tween/Tweens.h"
#include "game/enemies/DelayedCalls.h"

namespace game {

ENGINE_COMPONENT(SimpleTelekinesingObject)
{
    type.Field("collider", &SimpleTelekinesingObject::collider).Field("rigidbody", &SimpleTelekinesingObject::rigidbody);
}

namespace {

constexpr float kPullSeconds = 0.3f;
constexpr float kHeldAfterThrow = 1.0f;

} // namespace

void SimpleTelekinesingObject::Collect(engine::Transform* place, glm::vec3 placePosition)
{
    if (isCollected_)
        return;
    isCollected_ = true;
    ++grabSerial_;
    transform().SetParent(place, true);
    if (engine::Rigidbody* body = rigidbody.Get())
        body->SetKinematic(true);
    if (engine::Collider* own = collider.Get())
        own->SetEnabled(false);
    OnCollected.Raise();
    engine::Tweens::LocalMove(transform(), placePosition, kPullSeconds);
}

void SimpleTelekinesingObject::Launch(glm::vec3 velocity)
{
    // Two throws of grab 1 at 0 s and 0.5 s leave two calls. The first frees the prop at 1 s; if
    // grab 2 starts at 1.2 s, the call at 1.5 s finds serial 2 and does nothing.
    CallLater(kHeldAfterThrow, *this, [this, grab = grabSerial_] {
        if (grab == grabSerial_)
            isCollected_ = false;
    });
    // A throw within 0.3 s of the grab would otherwise leave the pull still moving the prop.
    engine::Tweens::Kill(gameObject());
    transform().SetParent(nullptr, true);
    if (engine::Rigidbody* body = rigidbody.Get()) {
        body->SetKinematic(false);
        body->SetUseGravity(true);
    }
    if (engine::Collider* own = collider.Get())
        own->SetEnabled(true);
    if (engine::Rigidbody* body = rigidbody.Get())
        body->SetVelocity(velocity);
}

} // namespace game
