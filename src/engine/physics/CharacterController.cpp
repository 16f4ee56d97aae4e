#include "engine/physics/CharacterController.h"

#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/data/TypeRegistry.h"
#include "engine/math/Math.h"
#include "engine/physics/Physics.h"
#include "engine/physics/internal/PhysicsWorld.h"
#include "engine/scene/GameObject.h"

namespace engine {

ENGINE_COMPONENT(CharacterController)
{
    type.Field("center", &CharacterController::center)
        .Field("radius", &CharacterController::radius)
        .Field("height", &CharacterController::height)
        .Field("slopeLimit", &CharacterController::slopeLimit)
        .Field("skinWidth", &CharacterController::skinWidth);
}

namespace {

// Each move slides along at most this many surfaces; corners need two, a third is spare.
constexpr int kSlides = 3;
constexpr float kShortestMove = 1e-6f;

} // namespace

ColliderShape CharacterController::shape() const
{
    return {.kind = ColliderShapeKind::Capsule, .center = center, .radius = radius, .height = height, .axis = 1};
}

void CharacterController::Move(glm::vec3 motion)
{
    if (!isActiveAndEnabled() || !inWorld())
        return;
    if (!std::isfinite(motion.x) || !std::isfinite(motion.y) || !std::isfinite(motion.z)) {
        Log::Error("CharacterController on '{}' was asked to move by a motion that is not a number; it stays", detail::DescribeObject(gameObject()));
        return;
    }
    // Standing still tells nothing new about the ground.
    if (glm::length(motion) < kShortestMove) {
        velocity_ = glm::vec3(0.0f);
        return;
    }
    const glm::vec3 start = transform().position();
    glm::vec3 position = detail::PhysicsWorld::Get().Depenetrate(*this, start);
    // Across first, then up or down: the vertical part alone decides whether it stands on ground,
    // however small it is next to the horizontal part.
    bool groundedAcross = false;
    position = Slide(position, {motion.x, 0.0f, motion.z}, groundedAcross);
    bool grounded = false;
    position = Slide(position, {0.0f, motion.y, 0.0f}, grounded);
    transform().SetPosition(position);
    isGrounded_ = grounded;
    const float dt = Time::deltaTime();
    velocity_ = dt > 0 ? (position - start) / dt : glm::vec3(0.0f);
}

glm::vec3 CharacterController::Slide(glm::vec3 position, glm::vec3 motion, bool& grounded) const
{
    detail::PhysicsWorld& world = detail::PhysicsWorld::Get();
    const float skin = std::max(0.0f, skinWidth);
    const float groundCosine = std::cos(Clamp(slopeLimit, 0.0f, 90.0f) * kDeg2Rad);
    glm::vec3 remaining = motion;
    for (int slide = 0; slide < kSlides; ++slide) {
        const float length = glm::length(remaining);
        if (length < kShortestMove)
            break;
        const glm::vec3 direction = remaining / length;
        // Swept a skin further than asked, so a surface within the skin still counts as met.
        const detail::PhysicsWorld::SweepHit hit = world.SweepController(*this, position, position + direction * (length + skin));
        const float reach = hit.fraction * (length + skin);
        if (hit.fraction >= 1.0f) {
            position += remaining;
            break;
        }
        const float moved = std::max(0.0f, reach - skin);
        position += direction * moved;
        // Ground met going down holds the controller: it does not slide down gentle slopes.
        if (hit.normal.y >= groundCosine && direction.y < 0) {
            grounded = true;
            break;
        }
        // What is left slides along the surface.
        remaining = direction * std::max(0.0f, length - moved);
        remaining -= hit.normal * glm::dot(remaining, hit.normal);
    }
    return position;
}

bool CharacterController::SimpleMove(glm::vec3 speed)
{
    const float dt = Time::deltaTime();
    if (isGrounded_)
        fallSpeed_ = 0.0f;
    fallSpeed_ += Physics::gravity().y * dt;
    Move(glm::vec3(speed.x, 0.0f, speed.z) * dt + glm::vec3(0.0f, fallSpeed_ * dt, 0.0f));
    if (isGrounded_)
        fallSpeed_ = 0.0f;
    return isGrounded_;
}

} // namespace engine
