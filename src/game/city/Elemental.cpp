/*
 * Walks a creature between random points around its home until its sequence ends. Enabling it
 * starts Walk, which takes the current position as home, asks PickTarget for a point on the
 * navigation mesh, sends the agent there and rests on arrival. SetVelocity tells the animator
 * whether it is moving.
 */
#include "game/city/Elemental.h"

#include "engine/animation/Animator.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/data/TypeRegistry.h"
#include "engine/navigation/NavMesh.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/scene/GameObject.h"

namespace game {

ENGINE_COMPONENT(Elemental) { type.Field("_agent", &Elemental::_agent).Field("_animator", &Elemental::_animator); }

namespace {

constexpr int kVelocity = engine::Animator::StringToHash("Velocity");
// With no walkable ground near, the elemental rests this long before it looks again.
constexpr float kNoGroundRestSeconds = 2.0f;

} // namespace

void Elemental::OnEnable() { StartSequence(Walk()); }

engine::Sequence Elemental::Walk()
{
    co_await engine::Wait::NextFrame();
    // Home is read one frame after enabling, so the place given to the object in the enabling
    // frame is the one that counts.
    home_ = transform().position();
    bool reported = false;
    while (true) {
        glm::vec3 target{0.0f};
        engine::NavMeshAgent* agent = _agent.Get();
        if (agent == nullptr || !PickTarget(target)) {
            // The warning comes once per run of the sequence, though the search is repeated after
            // each rest.
            if (!reported)
                engine::Log::Warning("Elemental '{}': no walkable ground near its home; it stays where it is", gameObject().name());
            reported = true;
            SetVelocity(0.0f);
            co_await engine::Wait::Seconds(kNoGroundRestSeconds);
            continue;
        }
        _randomPlace = target;
        agent->SetDestination(_randomPlace);
        while (glm::distance(transform().position(), _randomPlace) > kArrivalDistance) {
            SetVelocity(1.0f);
            co_await engine::Wait::NextFrame();
        }
        SetVelocity(0.0f);
        co_await engine::Wait::Seconds(static_cast<float>(engine::Random::Range(1, 3)));
    }
}

bool Elemental::PickTarget(glm::vec3& target) const
{
    glm::vec3 around = home_ + engine::Random::OnUnitSphere() * engine::Random::Range(kMinWalkDistance, kMaxWalkDistance);
    // Flattening to the height of home can bring the point closer than kMinWalkDistance: a
    // direction of (0.6, 0.8, 0) at distance 1 ends 0.6 away.
    around.y = home_.y;
    engine::NavMeshHit hit;
    const int walkable = engine::NavMesh::AreaMask(engine::NavMesh::GetAreaFromName("Walkable"));
    if (!engine::NavMesh::SamplePosition(around, hit, kSampleDistance, walkable))
        return false;
    target = hit.position;
    return true;
}

void Elemental::SetVelocity(float velocity)
{
    if (engine::Animator* animator = _animator.Get())
        animator->SetFloat(kVelocity, velocity);
}

} // namespace game
