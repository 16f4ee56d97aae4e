#pragma once

#include "engine/scene/Behaviour.h"

namespace engine {

class Camera;
class Transform;

// Keeps its object facing the main camera: after the per-frame updates of every frame it takes
// the camera's orientation, so a flat effect lies parallel to the screen with its forward axis
// pointing away from the viewer. Without a main camera it stays as it is.
class Billboard : public Behaviour {
public:
    static void FaceCamera(Transform& transform, const Camera& camera);

protected:
    void LateUpdate() override;
};

} // namespace engine
