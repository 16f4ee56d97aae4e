/*
 * Keeps the ordered points of a bolt and turns them into world positions on request. The editing
 * methods change only the list; Positions reads the objects' current places at each call, so
 * moving a point needs no update here.
 */
#include "engine/render/LightningBoltPath.h"

#include <algorithm>

#include "engine/data/TypeRegistry.h"
#include "engine/scene/Transform.h"

namespace engine {

struct LightningBoltPathFields {
    static void Describe(TypeBuilder<LightningBoltPath>& type)
    {
        type.Field("points", &LightningBoltPath::points_)
            .Field("color", &LightningBoltPath::color_)
            .Field("width", &LightningBoltPath::width_)
            .Field("chaos", &LightningBoltPath::chaos_);
    }
};

ENGINE_COMPONENT(LightningBoltPath) { LightningBoltPathFields::Describe(type); }

void LightningBoltPath::Add(Transform& point) { points_.emplace_back(&point); }

void LightningBoltPath::Insert(int index, Transform& point)
{
    // With three points, an index of 7 becomes 3 and appends, and -2 becomes 0 and inserts at the
    // front.
    const int at = std::clamp(index, 0, count());
    points_.insert(points_.begin() + at, Ref<Transform>(&point));
}

void LightningBoltPath::ClearToLast()
{
    // The guard also covers the empty list, where end() - 1 would not be a valid iterator.
    if (points_.size() > 1)
        points_.erase(points_.begin(), points_.end() - 1);
}

std::vector<glm::vec3> LightningBoltPath::Positions() const
{
    std::vector<glm::vec3> positions;
    positions.reserve(points_.size());
    // The result can be shorter than count(), so its indices need not match those of points().
    for (const Ref<Transform>& point : points_)
        if (const Transform* alive = point.Get())
            positions.push_back(alive->position());
    return positions;
}

} // namespace engine
