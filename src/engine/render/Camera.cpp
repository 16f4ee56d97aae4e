/*
 * Keeps a shared list of enabled cameras and converts points between world, viewport and screen
 * space. EngineEnable and EngineDisable maintain the list, and main searches it. World points go
 * through camera space, where z is the depth ahead, and then to viewport fractions; pixels are
 * only a scaling of those by the screen size. The inverse conversions and the rays run the same
 * steps backwards, so a change to one direction needs the matching change in the other.
 */
#include "engine/render/Camera.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/Log.h"
#include "engine/data/TypeRegistry.h"
#include "engine/render/Screen.h"
#include "engine/scene/GameObject.h"

namespace engine {

namespace {

constexpr float kMinFieldOfView = 1.0f;
constexpr float kMaxFieldOfView = 179.0f;
constexpr float kMinNearPlane = 1e-4f;
// Points this close to the camera plane would divide by zero; they are projected as if a hair
// in front of it.
constexpr float kMinDepth = 1e-6f;

// Holds non-owning pointers, ordered by creation serial. As a local static it exists from the
// first call on, whatever the initialization order of other globals.
std::vector<Camera*>& Enabled()
{
    static std::vector<Camera*> cameras;
    return cameras;
}

// Keeps the sign, so a point just behind the camera stays behind: -1e-9 becomes -1e-6, and 0
// becomes 1e-6.
float SafeDepth(float depth) { return std::abs(depth) < kMinDepth ? std::copysign(kMinDepth, depth) : depth; }

} // namespace

// A friend of Camera, so it can bind the private fields by member pointer. Values set that way
// bypass the setters, which is why Awake checks them again.
struct CameraFields {
    static void Describe(TypeBuilder<Camera>& type)
    {
        type.Field("fieldOfView", &Camera::fieldOfView_)
            .Field("nearClipPlane", &Camera::nearClipPlane_)
            .Field("farClipPlane", &Camera::farClipPlane_)
            .Field("depth", &Camera::depth_)
            .Field("backgroundColor", &Camera::backgroundColor_);
    }
};

ENGINE_COMPONENT(Camera) { CameraFields::Describe(type); }

Camera* Camera::main()
{
    const std::vector<Camera*>& cameras = Enabled();
    for (Camera* camera : cameras)
        if (camera->gameObject().CompareTag(kMainCameraTag))
            return camera;
    return cameras.empty() ? nullptr : cameras.front();
}

const std::vector<Camera*>& Camera::allCameras() { return Enabled(); }

void Camera::Awake()
{
    // NaN fails both range comparisons, so the isfinite test is what catches it.
    if (fieldOfView_ < kMinFieldOfView || fieldOfView_ > kMaxFieldOfView || !std::isfinite(fieldOfView_)) {
        Log::Error("Camera on '{}': field of view {} is outside [{}, {}] degrees; using 60", name(), fieldOfView_, kMinFieldOfView, kMaxFieldOfView);
        fieldOfView_ = 60.0f;
    }
    // Written as a negated condition so that a NaN in either plane, for which the comparisons are
    // false, also leads to the defaults.
    if (!(nearClipPlane_ >= kMinNearPlane && farClipPlane_ > nearClipPlane_)) {
        Log::Error("Camera on '{}': clip planes near {} / far {} are not 0 < near < far; using 0.3 / 1000", name(), nearClipPlane_, farClipPlane_);
        nearClipPlane_ = 0.3f;
        farClipPlane_ = 1000.0f;
    }
}

void Camera::EngineEnable()
{
    std::vector<Camera*>& cameras = Enabled();
    // Inserting at the sorted place keeps creation order without a re-sort: a camera that is
    // switched off and on returns to its old position, so main's choice does not depend on the
    // order of enabling.
    const auto at = std::upper_bound(cameras.begin(), cameras.end(), this,
                                     [](const Camera* a, const Camera* b) { return a->creationSerial() < b->creationSerial(); });
    cameras.insert(at, this);
}

void Camera::EngineDisable() { std::erase(Enabled(), this); }

void Camera::SetFieldOfView(float degrees) { fieldOfView_ = std::clamp(degrees, kMinFieldOfView, kMaxFieldOfView); }

void Camera::SetClipPlanes(float nearPlane, float farPlane)
{
    nearClipPlane_ = std::max(nearPlane, kMinNearPlane);
    // The factor keeps the far plane strictly beyond the near one: near 5 with far 2 gives a far
    // plane of about 5.005. Equal planes would make the projection divide by zero.
    farClipPlane_ = std::max(farPlane, nearClipPlane_ * 1.001f);
}

int Camera::pixelWidth() const { return Screen::width(); }
int Camera::pixelHeight() const { return Screen::height(); }
// Cast before dividing: 1920 x 1080 gives about 1.78, where integer division would give 1.
float Camera::aspect() const { return static_cast<float>(pixelWidth()) / static_cast<float>(pixelHeight()); }

glm::vec3 Camera::ToCameraSpace(glm::vec3 world) const
{
    const Transform& self = transform();
    return glm::inverse(self.rotation()) * (world - self.position());
}

glm::vec3 Camera::FromCameraSpace(glm::vec3 camera) const
{
    const Transform& self = transform();
    return self.position() + self.rotation() * camera;
}

glm::vec3 Camera::WorldToViewportPoint(glm::vec3 world) const
{
    const glm::vec3 local = ToCameraSpace(world);
    const float depth = SafeDepth(local.z);
    const float tanHalf = std::tan(glm::radians(fieldOfView_) * 0.5f);
    // At a given depth the half height of the view is depth * tan(fov / 2). With 60 degrees and
    // depth 10 that is about 5.77, so y = 5.77 maps to 1, the top edge. The returned z is the true
    // depth, not the adjusted one.
    return {0.5f + 0.5f * local.x / (depth * tanHalf * aspect()), 0.5f + 0.5f * local.y / (depth * tanHalf), local.z};
}

glm::vec3 Camera::ViewportToWorldPoint(glm::vec3 viewport) const
{
    // Reverses WorldToViewportPoint. The offsets scale with depth, so a z of 0 gives the camera's
    // own position for every x and y.
    const float tanHalf = std::tan(glm::radians(fieldOfView_) * 0.5f);
    const float depth = viewport.z;
    const glm::vec3 local{(viewport.x - 0.5f) * 2.0f * depth * tanHalf * aspect(), (viewport.y - 0.5f) * 2.0f * depth * tanHalf, depth};
    return FromCameraSpace(local);
}

glm::vec3 Camera::ScreenToViewportPoint(glm::vec3 screen) const
{
    return {screen.x / static_cast<float>(pixelWidth()), screen.y / static_cast<float>(pixelHeight()), screen.z};
}

glm::vec2 Camera::ScreenToViewportPoint(glm::vec2 screen) const { return glm::vec2(ScreenToViewportPoint(glm::vec3(screen, 0.0f))); }

glm::vec3 Camera::ViewportToScreenPoint(glm::vec3 viewport) const
{
    return {viewport.x * static_cast<float>(pixelWidth()), viewport.y * static_cast<float>(pixelHeight()), viewport.z};
}

glm::vec2 Camera::ViewportToScreenPoint(glm::vec2 viewport) const { return glm::vec2(ViewportToScreenPoint(glm::vec3(viewport, 0.0f))); }

glm::vec3 Camera::WorldToScreenPoint(glm::vec3 world) const { return ViewportToScreenPoint(WorldToViewportPoint(world)); }

glm::vec3 Camera::ScreenToWorldPoint(glm::vec3 screen) const { return ViewportToWorldPoint(ScreenToViewportPoint(screen)); }

Ray Camera::ViewportPointToRay(glm::vec2 viewport) const
{
    // The near plane lies at a positive distance, so the difference from the camera's position has
    // a length and can be normalized.
    const glm::vec3 onNearPlane = ViewportToWorldPoint(glm::vec3(viewport, nearClipPlane_));
    return Ray{onNearPlane, glm::normalize(onNearPlane - transform().position())};
}

Ray Camera::ScreenPointToRay(glm::vec2 screen) const { return ViewportPointToRay(ScreenToViewportPoint(screen)); }

glm::mat4 Camera::worldToCameraMatrix() const
{
    const Transform& self = transform();
    const glm::mat4 pose = glm::translate(glm::mat4(1.0f), self.position()) * glm::mat4_cast(self.rotation());
    // The inverse pose gives camera space with +Z ahead; the scale, applied last, flips z for GL.
    // A point 5 units ahead goes from z = 5 to z = -5.
    return glm::scale(glm::mat4(1.0f), glm::vec3(1.0f, 1.0f, -1.0f)) * glm::inverse(pose);
}

glm::mat4 Camera::projectionMatrix() const
{
    return glm::perspective(glm::radians(fieldOfView_), aspect(), nearClipPlane_, farClipPlane_);
}

} // namespace engine
