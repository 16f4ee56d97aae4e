/*
 * Adds up the time the turret is pulled and turns it into shaking, then into a single tear-off.
 * Collect is the one entry for pulling: outside callers use it directly, and a telekinesis shot
 * calls it frame by frame through SelfPull. Both feed the same timer, which is not reset between
 * pulls, so separate pulls add up.
 */
#include "game/bosses/RoboLaserTelekinesing.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/data/TypeRegistry.h"
#include "engine/physics/Collider.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/Tweens.h"

namespace game {

ENGINE_COMPONENT(RoboLaserTelekinesing) { type.Field("timeToBreak", &RoboLaserTelekinesing::timeToBreak); }

namespace {
constexpr const char* kTelekinesisShotTag = "TelekinesisShot";
constexpr float kShakeAtFullPull = 0.05f;  // units of shaking when the pull is about to tear
constexpr float kShakeFollowRate = 10.0f;  // per second
constexpr float kTearOffDistance = 3.0f;   // forwards and down
constexpr float kTearOffSeconds = 0.5f;
constexpr float kCollectedDelay = 0.3f;
constexpr float kUncachedSquaredLength = 1e-10f;
constexpr glm::vec3 kWorldDown{0.0f, -1.0f, 0.0f};
} // namespace

void RoboLaserTelekinesing::Awake()
{
    // A zero, negative or NaN time would tear the turret off at the first pull, and an infinite
    // one would never let go.
    if (!(std::isfinite(timeToBreak) && timeToBreak > 0.0f)) {
        engine::Log::Error("RoboLaserTelekinesing on '{}' has a timeToBreak of {}; taking 1 s", gameObject().name(), timeToBreak);
        timeToBreak = 1.0f;
    }
}

void RoboLaserTelekinesing::Collect(engine::Transform* /*place*/, glm::vec3 /*placePosition*/)
{
    if (glm::dot(startLocalPosition_, startLocalPosition_) < kUncachedSquaredLength)
        startLocalPosition_ = transform().localPosition();
    collectingTimer_ += engine::Time::deltaTime();
    if (collectingTimer_ < timeToBreak)
        Shake();
    else if (!isCollected_)
        TearOff();
}

void RoboLaserTelekinesing::Shake()
{
    const float pull = collectingTimer_ / timeToBreak;
    // The offset is taken from the start position, not the current one, so the shaking does not
    // wander. Halfway to breaking it is 0.025 units.
    const glm::vec3 target = startLocalPosition_ + glm::vec3(engine::Random::OnUnitSphere()) * pull * kShakeAtFullPull;
    // A 0.02 s frame covers a fifth of the way; the clamp keeps frames longer than 0.1 s from
    // overshooting.
    const float fraction = std::clamp(kShakeFollowRate * engine::Time::deltaTime(), 0.0f, 1.0f);
    transform().SetLocalPosition(glm::mix(transform().localPosition(), target, fraction));
}

void RoboLaserTelekinesing::TearOff()
{
    isCollected_ = true;
    const glm::vec3 end = transform().position() + transform().forward() * kTearOffDistance + kWorldDown * kTearOffDistance;
    engine::Tweens::Move(transform(), end, kTearOffSeconds);
    StartSequence(RaiseCollectedLater());
}

engine::Sequence RoboLaserTelekinesing::RaiseCollectedLater()
{
    // Shorter than the 0.5 s move, so listeners hear of it while the turret is still falling.
    co_await engine::Wait::Seconds(kCollectedDelay);
    OnCollected.Raise();
}

void RoboLaserTelekinesing::OnTriggerEnter(engine::Collider& other)
{
    if (other.gameObject().CompareTag(kTelekinesisShotTag))
        StartSequence(SelfPull());
}

engine::Sequence RoboLaserTelekinesing::SelfPull()
{
    // With timeToBreak 1, each shot pulls for about 0.2 s.
    const float until = engine::Time::time() + timeToBreak / static_cast<float>(kShotsToBreak);
    while (engine::Time::time() < until) {
        Collect(nullptr, glm::vec3(0.0f));
        co_await engine::Wait::EndOfFrame();
    }
}

} // namespace game
