#pragma once

#include <glm/glm.hpp>

#include "engine/core/Ref.h"
#include "engine/scene/Behaviour.h"

namespace engine {
class Animator;
class NavMeshAgent;
} // namespace engine

namespace game {

// A small creature that wanders around its building on the city's navigation mesh, resting
// between walks. It only decorates the city.
class Elemental : public engine::Behaviour {
public:
    // How far a walk goes from home, and how long a rest lasts (whole seconds).
    static constexpr float kMinWalkDistance = 0.5f;
    static constexpr float kMaxWalkDistance = 1.5f;
    static constexpr float kArrivalDistance = 0.1f;
    static constexpr float kSampleDistance = 1000.0f;

    engine::Ref<engine::NavMeshAgent> _agent;
    engine::Ref<engine::Animator> _animator;

    [[nodiscard]] glm::vec3 RandomPlace() const { return _randomPlace; }
    [[nodiscard]] glm::vec3 Home() const { return home_; }

protected:
    void OnEnable() override;

private:
    engine::Sequence Walk();
    // A point around home on the walkable ground, or false when there is none near.
    bool PickTarget(glm::vec3& target) const;
    void SetVelocity(float velocity);

    glm::vec3 _randomPlace{0.0f};
    glm::vec3 home_{0.0f};
};

} // namespace game
