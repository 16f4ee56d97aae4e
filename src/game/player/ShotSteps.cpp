/*
 * Holds the launch, pool and push steps that guns and shots call. FireGrowingShot chains several:
 * it finds the start at the muzzle, takes a shot from the pool facing the target, starts the
 * growth and launches it. ExplodeLater works across time instead, comparing the pool's hand-out
 * serial to tell one flight of a reused object from the next.
 */
#include "game/player/ShotSteps.h"

#include "engine/math/Math.h"
#include "engine/scene/Transform.h"
#include "engine/tween/Tweens.h"
#include "game/enemies/Explosion.h"
#include "game/enemies/ITelekinesingObject.h"
#include "game/frame/GameConstants.h"
#include "game/frame/UsefulMethods.h"
#include "game/player/Gun.h"
#include "game/player/TimedElementShot.h"

namespace game::ShotSteps {

namespace {
constexpr float kShotRise = 0.5f;
constexpr float kShotLead = 0.5f;
constexpr float kGrowSeconds = 0.2f;
} // namespace

engine::Transform& Muzzle(const Gun& gun)
{
    engine::GameObject* place = gun.rayPlace.Get();
    return place != nullptr ? place->transform() : gun.transform();
}

glm::vec3 ShotStart(const Gun& gun)
{
    const engine::Transform& muzzle = Muzzle(gun);
    // The offsets follow the muzzle's own axes, so they tilt with the gun; a level muzzle at
    // height 1 gives a start at height 1.5, half a unit ahead.
    return muzzle.position() + kShotRise * muzzle.up() + kShotLead * muzzle.forward();
}

glm::vec3 DirectionTo(glm::vec3 from, glm::vec3 to) { return engine::Normalized(to - from); }

glm::quat Facing(glm::vec3 from, glm::vec3 to) { return engine::LookRotation(to - from); }

void ReturnToPool(engine::GameObject& object)
{
    // The object's name must equal its pool's tag, as it is the only key passed.
    if (ObjectPooler* pooler = ObjectPooler::Instance())
        pooler->ReturnObject(object, object.name());
}

void FireGrowingShot(const Gun& gun, std::string_view poolTag, glm::vec3 toPosition)
{
    const glm::vec3 start = ShotStart(gun);
    TimedElementShot* shot = Spawn<TimedElementShot>(poolTag, start, Facing(start, toPosition));
    if (shot == nullptr)
        return;
    engine::Tweens::Scale(shot->transform(), glm::vec3(1.0f), kGrowSeconds);
    shot->Launch(toPosition);
}

void ExplodeLater(const engine::GameObject& shot, float delay)
{
    UsefulMethods* methods = UsefulMethods::Instance();
    ObjectPooler* pooler = ObjectPooler::Instance();
    if (methods == nullptr || pooler == nullptr)
        return;
    // If this flight has serial 7, a later reading of 7 or 0 still brings the blast, and 8 cancels
    // it.
    const std::uint64_t flight = pooler->HandOutSerial(shot);
    methods->DelayedCall(delay, shot, [ended = engine::Ref<const engine::GameObject>(&shot), flight] {
        // Pooler and ball are looked up afresh, as either may be gone once the delay is over.
        ObjectPooler* owner = ObjectPooler::Instance();
        const engine::GameObject* ball = ended.Get();
        if (owner == nullptr || ball == nullptr)
            return;
        // Back in the pool (0) is where the flight ended; another serial is a later flight.
        const std::uint64_t now = owner->HandOutSerial(*ball);
        if (now != 0 && now != flight)
            return;
        engine::GameObject* blast = owner->SpawnObject(GameConstants::PoolExplosion, ball->transform().position());
        if (Explosion* explosion = blast != nullptr ? blast->GetComponent<Explosion>() : nullptr)
            explosion->PlayParticles();
    });
}

void Push(ITelekinesingObject& target, glm::vec3 velocity)
{
    // A target whose moving part is gone has nothing left to throw.
    const engine::GameObject* center = target.Center();
    if (center == nullptr)
        return;
    // Passing the target's own centre frees it where it is; this has to come before Launch gives
    // it the velocity.
    target.Collect(nullptr, center->transform().position());
    target.Launch(velocity);
}

} // namespace game::ShotSteps
