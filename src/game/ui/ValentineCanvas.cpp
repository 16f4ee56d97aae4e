/*
 * Switches the canvas object on or off once, in Awake, so a later change of the event's state is
 * not picked up here.
 */
#include "game/ui/ValentineCanvas.h"

#include "engine/data/TypeRegistry.h"
#include "engine/scene/GameObject.h"
#include "game/remote/RemoteEventValentineConfig.h"

namespace game {

ENGINE_COMPONENT(ValentineCanvas) {}

void ValentineCanvas::Awake() { gameObject().SetActive(RemoteEventValentineConfig::IsEventEnabled()); }

} // namespace game
