/*
 * Answers the ragdoll's orientation queries from three assigned transforms, handing their
 * positions to OnBackFrom and DirectionFrom, and zeroes one delay at Awake.
 */
#include "game/enemies/SnowmanRagdoll.h"

#include "engine/data/TypeRegistry.h"
#include "engine/scene/Transform.h"

namespace game {

ENGINE_COMPONENT(SnowmanRagdoll)
{
    type.Base<Ragdoll>()
        .Field("_head", &SnowmanRagdoll::_head)
        .Field("_rightShoulder", &SnowmanRagdoll::_rightShoulder)
        .Field("_leftShoulder", &SnowmanRagdoll::_leftShoulder);
}

void SnowmanRagdoll::Awake()
{
    Ragdoll::Awake();
    // Written after the base Awake, so the zero holds whatever the base sets there.
    _delayDisableCollisionOnDestroy = 0;
}

bool SnowmanRagdoll::CheckIfOnBack() const
{
    const engine::Transform* left = _leftShoulder.Get();
    const engine::Transform* right = _rightShoulder.Get();
    // With either shoulder unset, the snowman counts as lying on its back.
    if (left == nullptr || right == nullptr)
        return true;
    return OnBackFrom(left->position(), right->position());
}

glm::vec3 SnowmanRagdoll::GetRagdollDirection() const
{
    const engine::Transform* head = _head.Get();
    // The zero vector means no direction is known; normalizing it would divide by zero.
    return head != nullptr ? DirectionFrom(head->position()) : glm::vec3(0.0f);
}

} // namespace game
