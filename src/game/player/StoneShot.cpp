/*
 * Turns the stone's first accepted touch into a burst, a crack on the ground below and a delayed
 * return to the pool. TryBurst, inherited, decides whether a touch counts; when it refuses, no
 * crack is spawned and no return timer is set.
 */
#include "game/player/StoneShot.h"

#include "engine/data/TypeRegistry.h"
#include "engine/physics/Physics.h"
#include "engine/scene/GameObject.h"
#include "game/frame/GameConstants.h"
#include "game/frame/ObjectPooler.h"

namespace game {

ENGINE_COMPONENT(StoneShot) { type.Base<BurstingShot>(); }

namespace {
constexpr glm::vec3 kUp{0.0f, 1.0f, 0.0f};
// The push points away from a point just under the stone, so what lies level with it rises.
constexpr float kPushOriginDepth = 0.5f;
constexpr float kGroundRayRise = 10.0f;
constexpr float kGroundRayLength = 100.0f;
constexpr float kCrackLift = 0.1f;
} // namespace

void StoneShot::OnTriggerEnter(engine::Collider& /*other*/)
{
    if (!TryBurst(transform().position() - kUp * kPushOriginDepth))
        return;
    CrackTheGround();
    ReturnAfter(kReturnAfterBurst);
}

void StoneShot::CrackTheGround() const
{
    engine::RaycastHit ground;
    // Starting 10 above the stone finds the ground even if the stone has already sunk into it, and
    // leaves 90 of the ray's 100 units below the stone.
    const glm::vec3 from = transform().position() + kUp * kGroundRayRise;
    if (!engine::Physics::Raycast(from, -kUp, kGroundRayLength, ground, GameConstants::LayerGroundMask))
        return;
    ObjectPooler* pooler = ObjectPooler::Instance();
    engine::GameObject* crack = pooler != nullptr ? pooler->SpawnObject(GameConstants::PoolStoneExplosion) : nullptr;
    if (crack == nullptr)
        return;
    crack->transform().SetPosition(ground.point);
    crack->transform().SetUp(ground.normal);
    // Needs SetUp first: up() is now the ground's normal, so the crack sits 0.1 off the surface
    // even on a slope.
    crack->transform().SetPosition(ground.point + crack->transform().up() * kCrackLift);
}

} // namespace game
