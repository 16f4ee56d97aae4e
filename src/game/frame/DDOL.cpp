/*
 * Passes its own game object to the scene manager's DontDestroyOnLoad on waking.
 */
#include "game/frame/DDOL.h"

#include "engine/data/TypeRegistry.h"
#include "engine/scene/SceneManager.h"

namespace game {

ENGINE_COMPONENT(DDOL) {}

void DDOL::Awake() { engine::SceneManager::DontDestroyOnLoad(gameObject()); }

} // namespace game
