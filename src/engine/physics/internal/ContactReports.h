#pragma once

// Engine-private: turns the touching pairs Bullet keeps into trigger and collision reports.

#include <cstdint>
#include <vector>

#include <btBulletDynamicsCommon.h>
#include <glm/glm.hpp>

#include "engine/core/Ref.h"

namespace engine {
class Collider;
class GameObject;
class Rigidbody;
} // namespace engine

namespace engine::detail {

class PhysicsWorld;
struct ColliderRecord;

// Keeps the set of collider pairs that touched after the last step. After each step it reads
// Bullet's contact manifolds, tells the behaviours which pairs began (trigger enter, collision
// enter) and which trigger pairs ended (trigger exit), in order of the colliders' creation, and
// keeps the new set. A pair whose collider left the world ends without a report.
class ContactReports {
public:
    explicit ContactReports(PhysicsWorld& world) : world_(world) {}

    void AfterStep();
    void Clear() { touching_.clear(); }
    // Pairs touching after the last step whose colliders are both still in the world.
    [[nodiscard]] int touchingCount() const;

private:
    struct Touch {
        std::uint64_t lowId = 0; // the pair's ids in increasing order
        std::uint64_t highId = 0;
        ColliderRecord* low = nullptr;
        ColliderRecord* high = nullptr;
        bool trigger = false;
        float minDistance = 0.0f;
        float impulse = 0.0f;        // total normal impulse of the step
        btVector3 impulseOnLow{0, 0, 0};
        btVector3 normalTowardsLow{0, 0, 0}; // at the deepest point
        btVector3 point{0, 0, 0};
    };
    enum class Kind { TriggerEnter, TriggerExit, CollisionEnter };
    // One side of a report: the collider, where its messages go, and how it moved.
    struct Side {
        std::uint64_t id = 0;
        std::uint64_t serial = 0;
        Ref<Collider> collider;
        Ref<GameObject> object;
        Ref<GameObject> bodyObject; // when its body sits on another object
        Ref<Rigidbody> rigidbody;
        glm::vec3 velocityBefore{0.0f};
        glm::vec3 velocityAfter{0.0f};
    };
    struct Report {
        Kind kind;
        Side low;
        Side high;
        glm::vec3 impulseOnLow{0.0f};
        glm::vec3 normalTowardsLow{0.0f};
        glm::vec3 point{0.0f};
    };

    void Collect(std::vector<Touch>& current) const;
    [[nodiscard]] bool Began(const Touch& touch) const;
    [[nodiscard]] Side SideOf(const ColliderRecord& record) const;
    [[nodiscard]] Report MakeReport(Kind kind, const Touch& touch) const;
    void Deliver(const Report& report) const;
    void DeliverTo(const Side& receiver, const Side& other, const Report& report, bool receiverIsLow) const;
    [[nodiscard]] bool StillThere(const Side& side) const;

    PhysicsWorld& world_;
    std::vector<Touch> touching_; // sorted by (lowId, highId)
    std::vector<Touch> scratch_;
    std::vector<Touch> next_; // kept between steps for its capacity
    std::vector<Report> reports_;
};

} // namespace engine::detail
