#pragma once

#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Ref.h"
#include "engine/math/Math.h"
#include "engine/scene/Component.h"

namespace engine {

class Transform;

// A lightning bolt drawn through an ordered list of scene objects; the last one is the bolt's
// far end. Points whose objects are gone are skipped when drawn. The bolt shows while its
// object is active and the component enabled.
class LightningBoltPath final : public Component {
public:
    [[nodiscard]] const std::vector<Ref<Transform>>& points() const { return points_; }
    [[nodiscard]] int count() const { return static_cast<int>(points_.size()); }

    void Add(Transform& point);
    // `index` is kept within [0, count]: beyond the end appends.
    void Insert(int index, Transform& point);
    // Keeps only the last point (the far end); an empty path stays empty.
    void ClearToLast();
    void Clear() { points_.clear(); }

    // World positions of the points that still exist, in order.
    [[nodiscard]] std::vector<glm::vec3> Positions() const;

    [[nodiscard]] Color color() const { return color_; }
    void SetColor(Color color) { color_ = color; }
    [[nodiscard]] float width() const { return width_; }
    // How far the bolt strays from the straight line, as a fraction of each segment's length.
    [[nodiscard]] float chaos() const { return chaos_; }

private:
    friend struct LightningBoltPathFields;

    std::vector<Ref<Transform>> points_;
    Color color_{0.6f, 0.8f, 1.0f, 1.0f};
    float width_ = 0.1f;
    float chaos_ = 0.15f;
};

} // namespace engine
