#pragma once

#include <vector>

#include <glm/glm.hpp>

#include "engine/math/Math.h"
#include "engine/render/Renderer.h"

namespace engine {

// A ribbon left behind a moving object. After the late callbacks of each frame, while it is
// emitting, the object's position is added whenever it has moved `minVertexDistance` from the
// newest point; points older than `time` seconds of game time are dropped (so the trail
// freezes at time scale 0). Hiding the object or switching the component off clears it.
class TrailRenderer final : public Renderer {
public:
    struct Point {
        glm::vec3 position;
        double bornAt; // game time
    };

    [[nodiscard]] bool emitting() const { return emitting_; }
    void SetEmitting(bool emitting) { emitting_ = emitting; }
    // Removes every point at once (a pooled shot placed somewhere new starts afresh).
    void Clear() { points_.clear(); }

    [[nodiscard]] int positionCount() const { return static_cast<int>(points_.size()); }
    [[nodiscard]] glm::vec3 GetPosition(int index) const;
    [[nodiscard]] const std::vector<Point>& points() const { return points_; }

    [[nodiscard]] float time() const { return time_; }
    void SetTime(float seconds);
    [[nodiscard]] float minVertexDistance() const { return minVertexDistance_; }
    [[nodiscard]] float startWidth() const { return startWidth_; }
    [[nodiscard]] float endWidth() const { return endWidth_; }
    [[nodiscard]] Color startColor() const { return startColor_; }
    [[nodiscard]] Color endColor() const { return endColor_; }

    // Updates every active trail (the engine's render phase).
    static void UpdateAll();

protected:
    void Awake() override;
    void EngineEnable() override;
    void EngineDisable() override;

private:
    friend struct TrailRendererFields;

    void UpdatePoints();

    bool emitting_ = true;
    float time_ = 5.0f;
    float minVertexDistance_ = 0.1f;
    float startWidth_ = 1.0f;
    float endWidth_ = 0.0f;
    Color startColor_ = Color::white;
    Color endColor_ = Color::clear;
    std::vector<Point> points_;
};

} // namespace engine
