/*
 * Turns Bullet's contact points into enter and exit messages for game objects. After a step,
 * Collect reduces the points to one Touch per pair of colliders, sorted by id; AfterStep compares
 * that list with the pairs kept from the step before, builds reports for the differences, sorts
 * them and delivers them. Reports hold Refs and ids rather than bare pointers, because a callback
 * may destroy what a later report names. The lists are members, so their storage is reused from
 * step to step.
 */
#include "engine/physics/internal/ContactReports.h"

#include <algorithm>
#include <limits>
#include <tuple>

#include "engine/physics/CharacterController.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/internal/PhysicsWorld.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Lifecycle.h"

namespace engine::detail {

namespace {

// Orders pairs by low id, then by high id: (3, 7) comes before (3, 9), and both before (4, 1).
// Collect's sort and AfterStep's merge must share this order.
bool Earlier(std::uint64_t aLow, std::uint64_t aHigh, std::uint64_t bLow, std::uint64_t bHigh)
{
    return aLow != bLow ? aLow < bLow : aHigh < bHigh;
}

} // namespace

void ContactReports::Collect(std::vector<Touch>& current) const
{
    current.clear();
    btDispatcher& dispatcher = *world_.dynamics().getDispatcher();
    const int manifolds = dispatcher.getNumManifolds();
    for (int i = 0; i < manifolds; ++i) {
        const btPersistentManifold& manifold = *dispatcher.getManifoldByIndexInternal(i);
        const int points = manifold.getNumContacts();
        for (int j = 0; j < points; ++j) {
            const btManifoldPoint& point = manifold.getContactPoint(j);
            ColliderRecord* first = PhysicsWorld::ColliderAt(manifold.getBody0(), point.m_index0);
            ColliderRecord* second = PhysicsWorld::ColliderAt(manifold.getBody1(), point.m_index1);
            // Points that do not lead to two different collider records cannot form a pair.
            if (first == nullptr || second == nullptr || first == second)
                continue;
            // The smaller id becomes the low side, so a pair has the same key whichever way round
            // Bullet lists it.
            const bool swapped = second->id < first->id;
            ColliderRecord* low = swapped ? second : first;
            ColliderRecord* high = swapped ? first : second;
            // Bullet's normal points from the second object towards the first.
            const btVector3 towardsLow = swapped ? -point.m_normalWorldOnB : point.m_normalWorldOnB;
            // Points of one pair usually follow each other, so comparing with the last entry
            // catches most repeats; those left over are merged after the sort.
            if (current.empty() || current.back().lowId != low->id || current.back().highId != high->id) {
                Touch touch;
                touch.lowId = low->id;
                touch.highId = high->id;
                touch.low = low;
                touch.high = high;
                touch.trigger = low->trigger || high->trigger;
                // Starts at infinity so that the first point with a finite distance supplies the
                // normal and position.
                touch.minDistance = std::numeric_limits<float>::infinity();
                current.push_back(touch);
            }
            Touch& touch = current.back();
            touch.impulse += point.getAppliedImpulse();
            touch.impulseOnLow += towardsLow * point.getAppliedImpulse();
            // Impulses add up over all points, but normal and position come from the deepest one:
            // of distances 0.01 and -0.03, the second wins.
            if (point.getDistance() < touch.minDistance) {
                touch.minDistance = point.getDistance();
                touch.normalTowardsLow = towardsLow;
                touch.point = 0.5f * (point.getPositionWorldOnA() + point.getPositionWorldOnB());
            }
        }
    }
    std::sort(current.begin(), current.end(), [](const Touch& a, const Touch& b) { return Earlier(a.lowId, a.highId, b.lowId, b.highId); });
    // A compound meets another collider through several manifolds: one touch per pair of colliders.
    std::size_t kept = 0;
    // Compacts in place. kept never passes i, so no entry is overwritten before it has been read.
    for (std::size_t i = 0; i < current.size(); ++i) {
        if (kept > 0 && current[kept - 1].lowId == current[i].lowId && current[kept - 1].highId == current[i].highId) {
            Touch& into = current[kept - 1];
            into.impulse += current[i].impulse;
            into.impulseOnLow += current[i].impulseOnLow;
            if (current[i].minDistance < into.minDistance) {
                into.minDistance = current[i].minDistance;
                into.normalTowardsLow = current[i].normalTowardsLow;
                into.point = current[i].point;
            }
            continue;
        }
        current[kept++] = current[i];
    }
    current.resize(kept);
}

// A pair 0.02 apart with no impulse has not begun. AfterStep leaves it out of the kept list, so it
// is tested afresh next step.
bool ContactReports::Began(const Touch& touch) const
{
    // Bullet keeps points a little before the shapes meet; they count once they overlap, or once
    // the solver had to push (it stops fast bodies before they reach each other).
    return touch.minDistance <= 0.0f || touch.impulse > 0.0f;
}

ContactReports::Side ContactReports::SideOf(const ColliderRecord& record) const
{
    Side side;
    side.id = record.id;
    side.serial = record.serial;
    side.collider = Ref<Collider>(record.collider);
    side.object = Ref<GameObject>(&record.collider->gameObject());
    if (const BodyRecord* body = record.body) {
        side.rigidbody = Ref<Rigidbody>(body->rigidbody);
        // Set only when the body sits on another object; otherwise the same object would get the
        // message twice.
        if (&body->rigidbody->gameObject() != &record.collider->gameObject())
            side.bodyObject = Ref<GameObject>(&body->rigidbody->gameObject());
        side.velocityAfter = ToGlm(body->body->getLinearVelocity());
        // A kinematic body's velocity is the motion it made in this step.
        side.velocityBefore = body->kinematic() ? side.velocityAfter : ToGlm(body->velocityBeforeStep);
    } else if (record.controller != nullptr) {
        side.velocityAfter = record.controller->velocity();
        side.velocityBefore = side.velocityAfter;
    }
    return side;
}

ContactReports::Report ContactReports::MakeReport(Kind kind, const Touch& touch) const
{
    Report report{kind, SideOf(*touch.low), SideOf(*touch.high)};
    report.impulseOnLow = ToGlm(touch.impulseOnLow);
    report.normalTowardsLow = ToGlm(touch.normalTowardsLow);
    report.point = ToGlm(touch.point);
    return report;
}

// Must run after the step, while the manifolds and the saved velocityBeforeStep still describe it.
void ContactReports::AfterStep()
{
    Collect(scratch_);
    reports_.clear();
    std::vector<Touch>& next = next_;
    next.clear();
    std::size_t before = 0;
    std::size_t now = 0;
    while (before < touching_.size() || now < scratch_.size()) {
        // Both lists are sorted, so one pass pairs them up. With (1,2), (3,4) before and (1,2),
        // (2,5) now, (1,2) continues, (2,5) is new and (3,4) has ended.
        const bool ended = now == scratch_.size()
            || (before < touching_.size() && Earlier(touching_[before].lowId, touching_[before].highId, scratch_[now].lowId, scratch_[now].highId));
        if (ended) {
            const Touch& gone = touching_[before++];
            // The pointers in the old touch may be stale, so the records are looked up again by
            // id.
            ColliderRecord* low = world_.FindLive(gone.lowId);
            ColliderRecord* high = world_.FindLive(gone.highId);
            // Solid pairs end silently, and a trigger pair reports its exit only if both colliders
            // are still live.
            if (gone.trigger && low != nullptr && high != nullptr)
                reports_.push_back(MakeReport(Kind::TriggerExit, Touch{gone.lowId, gone.highId, low, high, true}));
            continue;
        }
        const Touch& touch = scratch_[now++];
        const bool continuing = before < touching_.size() && touching_[before].lowId == touch.lowId && touching_[before].highId == touch.highId;
        // A pair that has begun stays as long as Bullet keeps points for it, even across a small
        // gap, so jitter does not cause repeated enters.
        if (continuing) {
            ++before;
            next.push_back(touch);
        } else if (Began(touch)) {
            reports_.push_back(MakeReport(touch.trigger ? Kind::TriggerEnter : Kind::CollisionEnter, touch));
            next.push_back(touch);
        }
    }
    // Swapped before delivery, so touchingCount called from a callback already reflects this step.
    touching_.swap(next);

    // Delivery follows serials rather than ids: the smaller serial of the pair decides, then the
    // larger, then the kind.
    std::sort(reports_.begin(), reports_.end(), [](const Report& a, const Report& b) {
        const auto key = [](const Report& r) {
            return std::make_tuple(std::min(r.low.serial, r.high.serial), std::max(r.low.serial, r.high.serial), static_cast<int>(r.kind));
        };
        return key(a) < key(b);
    });
    // Behaviours may disable, destroy or create colliders here; every send checks both sides again.
    for (const Report& report : reports_)
        Deliver(report);
    reports_.clear();
}

int ContactReports::touchingCount() const
{
    // Pairs whose collider has left the world since the step stay listed until the next one, so
    // they are filtered out here.
    return static_cast<int>(std::count_if(touching_.begin(), touching_.end(), [this](const Touch& touch) {
        return world_.FindLive(touch.lowId) != nullptr && world_.FindLive(touch.highId) != nullptr;
    }));
}

bool ContactReports::StillThere(const Side& side) const
{
    return side.collider.Get() != nullptr && world_.FindLive(side.id) != nullptr;
}

void ContactReports::Deliver(const Report& report) const
{
    // The side with the smaller serial hears first. Low and high refer to ids, so that may be
    // either side.
    const bool lowFirst = report.low.serial <= report.high.serial;
    DeliverTo(lowFirst ? report.low : report.high, lowFirst ? report.high : report.low, report, lowFirst);
    DeliverTo(lowFirst ? report.high : report.low, lowFirst ? report.low : report.high, report, !lowFirst);
}

void ContactReports::DeliverTo(const Side& receiver, const Side& other, const Report& report, bool receiverIsLow) const
{
    // The collider's own object is told first, then the body's object if it is a different one.
    for (const Ref<GameObject>* target : {&receiver.object, &receiver.bodyObject}) {
        // Tested before each send, because the previous callback may have removed either collider.
        if (!StillThere(receiver) || !StillThere(other))
            return;
        GameObject* object = target->Get();
        if (object == nullptr)
            continue;
        Collider& otherCollider = *other.collider.Get();
        switch (report.kind) {
        case Kind::TriggerEnter:
            Lifecycle::SendTriggerEnter(*object, otherCollider);
            break;
        case Kind::TriggerExit:
            Lifecycle::SendTriggerExit(*object, otherCollider);
            break;
        case Kind::CollisionEnter: {
            Collision collision;
            collision.collider = &otherCollider;
            collision.thisCollider = receiver.collider.Get();
            collision.rigidbody = other.rigidbody.Get();
            // If the receiver moves at 2 along x and the other at -3, this gives -5.
            collision.relativeVelocity = other.velocityBefore - receiver.velocityBefore;
            // The report stores impulse and normal as the low side sees them; the high side gets
            // the opposite sign.
            collision.impulse = receiverIsLow ? report.impulseOnLow : -report.impulseOnLow;
            collision.otherVelocity = other.velocityAfter;
            collision.point = report.point;
            collision.normal = receiverIsLow ? report.normalTowardsLow : -report.normalTowardsLow;
            Lifecycle::SendCollisionEnter(*object, collision);
            break;
        }
        }
    }
}

} // namespace engine::detail
