/*
 * Finds the player behind a touched collider, or gives nullptr when the tag check fails.
 */
#include "game/player/IPlayerTarget.h"

#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/GameObject.h"
#include "game/frame/GameConstants.h"

namespace game {

IPlayerTarget* PlayerOfBody(const engine::Collider& touched)
{
    // A collider attached to a rigidbody is judged by the body's object, one without by its own.
    const engine::Rigidbody* body = touched.attachedRigidbody();
    const engine::GameObject& owner = body != nullptr ? body->gameObject() : touched.gameObject();
    if (!owner.CompareTag(GameConstants::TagPlayer) && !touched.gameObject().CompareTag(GameConstants::TagPlayer))
        return nullptr;
    // The player sits above its body.
    return owner.GetComponentInParent<IPlayerTarget>();
}

} // namespace game
