#pragma once

#include "engine/data/EnumNames.h"
#include "engine/math/Math.h"
#include "engine/scene/Component.h"

namespace engine {

enum class LightType { Directional = 0, Point = 1, Spot = 2 };

// A light source. A directional light shines along its transform's forward axis.
class Light final : public Component {
public:
    // The first light found in the loaded scenes (active objects, hierarchy order): the sun that
    // effects darken and brighten. nullptr when the scene has none.
    [[nodiscard]] static Light* Sun();

    [[nodiscard]] LightType type() const { return type_; }
    void SetType(LightType type) { type_ = type; }
    // Never negative.
    [[nodiscard]] float intensity() const { return intensity_; }
    void SetIntensity(float intensity);
    [[nodiscard]] Color color() const { return color_; }
    void SetColor(Color color) { color_ = color; }
    // Reach of point and spot lights in world units.
    [[nodiscard]] float range() const { return range_; }
    void SetRange(float range);
    [[nodiscard]] float spotAngle() const { return spotAngle_; }

protected:
    void Awake() override;

private:
    friend struct LightFields;

    LightType type_ = LightType::Directional;
    float intensity_ = 1.0f;
    Color color_ = Color::white;
    float range_ = 10.0f;
    float spotAngle_ = 30.0f;
};

} // namespace engine

ENGINE_ENUM_NAMES(engine::LightType, {{engine::LightType::Directional, "Directional"}, {engine::LightType::Point, "Point"}, {engine::LightType::Spot, "Spot"}});
