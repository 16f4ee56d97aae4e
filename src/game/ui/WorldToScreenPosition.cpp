/*
 * Projects the target's world position through the camera on each Update and writes it to this
 * object's own RectTransform. The camera is looked up once, in Awake, so one that becomes main
 * later is not picked up.
 */
#include "game/ui/WorldToScreenPosition.h"

#include "engine/data/TypeRegistry.h"
#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/RectTransform.h"

namespace game {

// Only the target is registered as a field; Awake overwrites the camera.
ENGINE_COMPONENT(WorldToScreenPosition) { type.Field("target", &WorldToScreenPosition::target); }

void WorldToScreenPosition::Awake() { camera = engine::Ref<engine::Camera>(engine::Camera::main()); }

void WorldToScreenPosition::Update()
{
    const engine::Transform* followed = target.Get();
    const engine::Camera* view = camera.Get();
    engine::RectTransform* rect = GetComponent<engine::RectTransform>();
    if (followed == nullptr || view == nullptr || rect == nullptr)
        return;
    rect->SetPosition(view->WorldToScreenPoint(followed->position()));
}

} // namespace game
