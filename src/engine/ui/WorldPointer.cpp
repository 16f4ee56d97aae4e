// Touches that no UI element takes go to the 3D object the main camera's ray meets first.
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/EventSystem.h"

namespace engine {

namespace {

constexpr float kPointerRayLength = 1000.0f;

[[maybe_unused]] const bool kInstalled = (EventSystem::SetWorldRaycaster([](Ray ray) -> GameObject* {
                                             RaycastHit hit;
                                             if (!Physics::Raycast(ray.origin, ray.direction, kPointerRayLength, hit))
                                                 return nullptr;
                                             return &hit.collider->gameObject();
                                         }),
                                         true);

} // namespace

} // namespace engine
