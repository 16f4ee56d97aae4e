/*
 * Registers the pool assets' fields with the type registry and works out the tag that names a
 * pool.
 */
#include "game/frame/Pool.h"

#include "engine/data/TypeRegistry.h"
#include "engine/scene/GameObject.h"

namespace game {

ENGINE_ASSET(Pool)
{
    type.Field("templateObject", &Pool::templateObject)
        .Field("nameAsTag", &Pool::nameAsTag)
        .Field("poolTag", &Pool::poolTag)
        .Field("autoReturn", &Pool::autoReturn)
        .Field("autoReturnDelay", &Pool::autoReturnDelay);
}

ENGINE_RECORD(WeightedPool) { type.Field("weight", &WeightedPool::weight).Field("pool", &WeightedPool::pool); }

ENGINE_ASSET(PoolGroup) { type.Field("groupTag", &PoolGroup::groupTag).Field("poolsInGroup", &PoolGroup::poolsInGroup); }

std::string Pool::Tag() const
{
    // Without a template there is no name to take, so poolTag is used even when nameAsTag is set.
    if (nameAsTag && templateObject)
        return templateObject.Get()->name();
    return poolTag;
}

} // namespace game
