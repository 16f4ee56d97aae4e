/*
 * Records the path of moving objects as timed points. Enabled trails register in a shared list,
 * which UpdateAll() walks; each trail first drops its expired points and then may add its current
 * position. Disabling takes a trail off the list and empties it.
 */
#include "engine/render/TrailRenderer.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/data/TypeRegistry.h"
#include "engine/scene/Transform.h"

namespace engine {

struct TrailRendererFields {
    static void Describe(TypeBuilder<TrailRenderer>& type)
    {
        // Brings in the base renderer's described fields, so a trail has material slots too.
        type.Base<Renderer>()
            .Field("emitting", &TrailRenderer::emitting_)
            .Field("time", &TrailRenderer::time_)
            .Field("minVertexDistance", &TrailRenderer::minVertexDistance_)
            .Field("startWidth", &TrailRenderer::startWidth_)
            .Field("endWidth", &TrailRenderer::endWidth_)
            .Field("startColor", &TrailRenderer::startColor_)
            .Field("endColor", &TrailRenderer::endColor_);
    }
};

ENGINE_COMPONENT(TrailRenderer) { TrailRendererFields::Describe(type); }

namespace {

std::vector<TrailRenderer*>& Active()
{
    static std::vector<TrailRenderer*> trails;
    return trails;
}

} // namespace

void TrailRenderer::UpdateAll()
{
    for (TrailRenderer* trail : Active())
        trail->UpdatePoints();
}

void TrailRenderer::Awake()
{
    // The base sizes the instance list and checks the materials; this override would otherwise
    // skip that.
    Renderer::Awake();
    if (time_ < 0.0f) {
        Log::Error("TrailRenderer on '{}': time {} is negative; using 0", name(), time_);
        time_ = 0.0f;
    }
    if (minVertexDistance_ < 0.0f) {
        Log::Error("TrailRenderer on '{}': minVertexDistance {} is negative; using 0", name(), minVertexDistance_);
        minVertexDistance_ = 0.0f;
    }
}

void TrailRenderer::EngineEnable() { Active().push_back(this); }

void TrailRenderer::EngineDisable()
{
    std::erase(Active(), this);
    points_.clear();
}

void TrailRenderer::SetTime(float seconds) { time_ = std::max(seconds, 0.0f); }

glm::vec3 TrailRenderer::GetPosition(int index) const
{
    if (index < 0 || index >= positionCount())
        return glm::vec3(0.0f);
    return points_[static_cast<std::size_t>(index)].position;
}

void TrailRenderer::UpdatePoints()
{
    const double now = Time::time();
    // Expiry runs even when not emitting, so a stopped trail still fades out. With a time of 5, a
    // point born at 2 is kept at 7 and dropped just after. Erasing keeps the order, so the newest
    // point stays last.
    std::erase_if(points_, [&](const Point& point) { return now - point.bornAt > static_cast<double>(time_); });
    if (!emitting_)
        return;
    const glm::vec3 here = transform().position();
    // Distance is measured from the last stored point, not the last frame: with a minimum of 0.1,
    // steps of 0.06 add a point on every second step. A distance of 0 adds one on each update,
    // even at rest.
    if (points_.empty() || glm::distance(points_.back().position, here) >= minVertexDistance_)
        points_.push_back(Point{here, now});
}

} // namespace engine
