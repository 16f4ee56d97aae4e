#pragma once

#include <vector>

#include <glm/glm.hpp>

#include "engine/math/Math.h"
#include "engine/render/Ray.h"
#include "engine/scene/Component.h"

namespace engine {

// A perspective view of the scene, filling the screen. The camera looks along its transform's
// forward axis (+Z) with +Y up; the transform's scale plays no part.
//
// Coordinate spaces:
//   screen    pixels from the bottom-left corner of the screen (x right, y up); z is the depth
//             in world units along the camera's forward axis (negative behind the camera).
//   viewport  fractions of the screen, 0..1 from the bottom-left corner; z as for screen.
// A camera hidden with its object (or switched off) is neither drawn nor the main camera.
class Camera final : public Component {
public:
    static constexpr const char* kMainCameraTag = "MainCamera";

    // The first active camera tagged "MainCamera", else the first active camera, else nullptr.
    [[nodiscard]] static Camera* main();
    // Every active, enabled camera in creation order.
    [[nodiscard]] static const std::vector<Camera*>& allCameras();

    // Vertical field of view in degrees, kept within [1, 179].
    [[nodiscard]] float fieldOfView() const { return fieldOfView_; }
    void SetFieldOfView(float degrees);
    [[nodiscard]] float nearClipPlane() const { return nearClipPlane_; }
    [[nodiscard]] float farClipPlane() const { return farClipPlane_; }
    // Planes are kept in order: 0 < near < far.
    void SetClipPlanes(float nearPlane, float farPlane);
    // Cameras draw in increasing depth; later ones over earlier ones.
    [[nodiscard]] float depth() const { return depth_; }
    void SetDepth(float depth) { depth_ = depth; }
    [[nodiscard]] Color backgroundColor() const { return backgroundColor_; }
    void SetBackgroundColor(Color color) { backgroundColor_ = color; }

    [[nodiscard]] int pixelWidth() const;
    [[nodiscard]] int pixelHeight() const;
    [[nodiscard]] float aspect() const;

    // Projections between the spaces above.
    [[nodiscard]] glm::vec3 WorldToScreenPoint(glm::vec3 world) const;
    [[nodiscard]] glm::vec3 ScreenToWorldPoint(glm::vec3 screen) const;
    [[nodiscard]] glm::vec3 WorldToViewportPoint(glm::vec3 world) const;
    [[nodiscard]] glm::vec3 ViewportToWorldPoint(glm::vec3 viewport) const;
    [[nodiscard]] glm::vec3 ScreenToViewportPoint(glm::vec3 screen) const;
    [[nodiscard]] glm::vec2 ScreenToViewportPoint(glm::vec2 screen) const;
    [[nodiscard]] glm::vec3 ViewportToScreenPoint(glm::vec3 viewport) const;
    [[nodiscard]] glm::vec2 ViewportToScreenPoint(glm::vec2 viewport) const;
    // From the near plane through the point, away from the camera.
    [[nodiscard]] Ray ScreenPointToRay(glm::vec2 screen) const;
    [[nodiscard]] Ray ViewportPointToRay(glm::vec2 viewport) const;

    // For the renderer: view matrix in the usual GL convention (looking down -Z) and the
    // matching perspective projection.
    [[nodiscard]] glm::mat4 worldToCameraMatrix() const;
    [[nodiscard]] glm::mat4 projectionMatrix() const;

protected:
    void Awake() override;
    void EngineEnable() override;
    void EngineDisable() override;

private:
    friend struct CameraFields;

    [[nodiscard]] glm::vec3 ToCameraSpace(glm::vec3 world) const;
    [[nodiscard]] glm::vec3 FromCameraSpace(glm::vec3 camera) const;

    float fieldOfView_ = 60.0f;
    float nearClipPlane_ = 0.3f;
    float farClipPlane_ = 1000.0f;
    float depth_ = 0.0f;
    Color backgroundColor_{0.19f, 0.3f, 0.47f, 1.0f};
};

} // namespace engine
