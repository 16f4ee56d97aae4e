/*
 * Copies the main camera's rotation onto the object in LateUpdate; position and scale are left
 * alone, and without a main camera nothing changes.
 */
#include "engine/render/Billboard.h"

#include "engine/data/TypeRegistry.h"
#include "engine/render/Camera.h"
#include "engine/scene/Transform.h"

namespace engine {

ENGINE_COMPONENT(Billboard) {}

void Billboard::FaceCamera(Transform& transform, const Camera& camera) { transform.SetRotation(camera.transform().rotation()); }

void Billboard::LateUpdate()
{
    if (const Camera* camera = Camera::main())
        FaceCamera(transform(), *camera);
}

} // namespace engine
