/*
 * Asks the Observer hub for a delayed win when a collider tagged as the player enters; other
 * colliders are ignored, and without a hub nothing happens.
 */
#include "game/player/Finish.h"

#include "engine/data/TypeRegistry.h"
#include "engine/physics/Collider.h"
#include "engine/scene/GameObject.h"
#include "game/frame/GameConstants.h"
#include "game/frame/Observer.h"

namespace game {

ENGINE_COMPONENT(Finish) {}

void Finish::OnTriggerEnter(engine::Collider& other)
{
    if (!other.gameObject().CompareTag(GameConstants::TagPlayer))
        return;
    if (Observer* hub = Observer::Instance())
        hub->CallOnWinLevel(kWinDelaySeconds);
}

} // namespace game
