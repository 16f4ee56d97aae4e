/*
 * Copies a camera's matrices, position and axes, plus the scene's fog, into one plain value, so
 * later changes to the camera do not reach it.
 */
#include "render/ViewSetup.h"

#include "engine/render/Camera.h"
#include "engine/render/RenderSettings.h"
#include "engine/scene/Transform.h"

namespace render {

ViewSetup ViewSetup::Of(const engine::Camera& camera)
{
    ViewSetup setup;
    setup.view = camera.worldToCameraMatrix();
    setup.projection = camera.projectionMatrix();
    const engine::Transform& transform = camera.transform();
    setup.eye = transform.position();
    setup.right = transform.right();
    setup.up = transform.up();
    setup.forward = transform.forward();
    // Find, not Current: drawing must not add a settings object to the scene.
    if (const engine::RenderSettings* settings = engine::RenderSettings::Find()) {
        const engine::Color fog = settings->fogColor();
        setup.fogColor = {fog.r, fog.g, fog.b, fog.a};
        // Fog that is switched off becomes density 0; without a settings object the struct's
        // defaults stay, which also mean no fog.
        setup.fogDensity = settings->fog() ? settings->fogDensity() : 0.0f;
    }
    return setup;
}

} // namespace render
