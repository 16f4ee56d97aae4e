#pragma once

#include "engine/core/Ref.h"
#include "engine/scene/Behaviour.h"

namespace engine {
class GameObject;
class Light;
class LightningBoltPath;
class Transform;
} // namespace engine

namespace game {

// The lightning gun's look: a bolt at the gun and a bolt drawn through every conductor reached,
// and optionally a sun that flickers darker while the lightning is on.
class LightningGunVisual : public engine::Behaviour {
public:
    engine::Ref<engine::GameObject> staticLightning;
    // Its last point is the bolt's far end.
    engine::Ref<engine::LightningBoltPath> dynamicLightning;
    bool blinkingLight = false;
    // The first light of the scene, taken at creation.
    engine::Ref<engine::Light> sun;

    // Called every frame of a continuous attack with true, and at its end with false.
    void SetEffectEnabled(bool value);
    // Puts a conductor into the bolt just before its far end.
    void InsertIntoPath(engine::Transform& point);
    // Keeps the far end only.
    void ClearPath();

protected:
    void Awake() override;

private:
    void Flicker(engine::Light& light);
};

} // namespace game
