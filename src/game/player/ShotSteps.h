#pragma once

#include <string_view>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/physics/Collider.h"
#include "engine/scene/GameObject.h"
#include "game/frame/ObjectPooler.h"

namespace game {

class Gun;
class ITelekinesingObject;

// The steps the element guns and their shots share: where a shot leaves the gun, taking it from
// and giving it back to its pool, finding an element's target on what was hit, and pushing.
namespace ShotSteps {

// The gun's muzzle: its rayPlace, or the gun itself when the scene gives none.
[[nodiscard]] engine::Transform& Muzzle(const Gun& gun);
// Where a single shot leaves the gun: half a unit above and half a unit ahead of the muzzle.
[[nodiscard]] glm::vec3 ShotStart(const Gun& gun);
// The rotation that faces from `from` to `to` (identity when they coincide).
[[nodiscard]] glm::quat Facing(glm::vec3 from, glm::vec3 to);
// The unit direction from `from` to `to`, or zero when they coincide.
[[nodiscard]] glm::vec3 DirectionTo(glm::vec3 from, glm::vec3 to);

// A shot of type S from the pool `poolTag`, placed; nullptr when the pool or the shot is missing
// (logged, naming the pool).
template <typename S>
[[nodiscard]] S* Spawn(std::string_view poolTag, glm::vec3 position, glm::quat rotation)
{
    ObjectPooler* pooler = ObjectPooler::Instance();
    engine::GameObject* object = pooler != nullptr ? pooler->SpawnObject(poolTag, position, rotation) : nullptr;
    if (object == nullptr)
        return nullptr;
    S* shot = object->GetComponent<S>();
    if (shot == nullptr) {
        engine::Log::Error("Pool '{}' hands out '{}', which carries no shot of the kind its gun fires", poolTag, object->name());
        pooler->ReturnObject(*object, poolTag);
    }
    return shot;
}

// Gives a pooled object back to the pool named after it.
void ReturnToPool(engine::GameObject& object);

// The element interface I on the object of a hit collider, or nullptr: a target without an
// implementer of the element is immune to it.
template <typename I>
[[nodiscard]] I* TargetOf(const engine::Collider* collider)
{
    return collider != nullptr ? collider->gameObject().GetComponent<I>() : nullptr;
}
template <typename I>
[[nodiscard]] I* TargetOf(const engine::Ref<engine::Collider>& collider)
{
    return TargetOf<I>(collider.Get());
}

// The single shot of the fire, ice and poison guns: a shot of `poolTag` leaves the gun, grows to
// full size over 0.2 s and is launched towards `toPosition`.
void FireGrowingShot(const Gun& gun, std::string_view poolTag, glm::vec3 toPosition);

// `delay` seconds from now, an explosion where the pooled `shot` is then, played. Skipped when the
// shot has been handed out again for another flight by then, or destroyed.
void ExplodeLater(const engine::GameObject& shot, float delay);

// Frees a telekinesis target where it is, then throws it with `velocity`; a target without a
// centre is left alone.
void Push(ITelekinesingObject& target, glm::vec3 velocity);

} // namespace ShotSteps

} // namespace game
