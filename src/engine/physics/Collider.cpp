/*
 * Finds the body a collider moves with and ties the collider's place in the physics world to
 * enabling, disabling and destruction.
 */
#include "engine/physics/Collider.h"

#include "engine/data/TypeRegistry.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/internal/PhysicsWorld.h"
#include "engine/scene/GameObject.h"

namespace engine {

ENGINE_COMPONENT(Collider) { type.Field("isTrigger", &Collider::isTrigger); }

Rigidbody* Collider::attachedRigidbody() const
{
    // The walk starts at the collider's own object and skips disabled bodies, so a disabled one
    // here lets an enabled one on the parent take over.
    for (const GameObject* object = &gameObject(); object != nullptr; object = object->parent())
        for (const auto& component : object->components())
            if (auto* rigidbody = dynamic_cast<Rigidbody*>(component.get()); rigidbody != nullptr && rigidbody->enabled())
                return rigidbody;
    return nullptr;
}

bool Collider::inWorld() const
{
    if (record_ == nullptr)
        return false;
    detail::PhysicsWorld::Get().Sync();
    // Sync can change the record, so it is tested again.
    return record_ != nullptr && record_->valid;
}

Collider::~Collider()
{
    if (record_ != nullptr)
        detail::PhysicsWorld::Get().Leave(*this);
}

void Collider::EngineEnable() { detail::PhysicsWorld::Get().Join(*this); }

void Collider::EngineDisable() { detail::PhysicsWorld::Get().Leave(*this); }

} // namespace engine
