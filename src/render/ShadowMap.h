#pragma once

#include <glm/glm.hpp>

#include "render/GlProgram.h"

namespace render {

// The sun's shadows: a depth picture of the scene as the sun sees it, over a square of ground
// around what the camera looks at, read back by the toon shader with a few filtered taps so
// the edges are soft.
class ShadowMap {
public:
    static constexpr int kResolution = 1024;

    ShadowMap();
    ~ShadowMap();
    ShadowMap(const ShadowMap&) = delete;
    ShadowMap& operator=(const ShadowMap&) = delete;

    [[nodiscard]] bool valid() const { return valid_; }

    // World to the sun's clip space, for a square of `radius` around `focus`, seen along
    // `sunDirection` (the way the light travels). The square moves in whole texels so the
    // shadow edges do not crawl while the camera walks.
    [[nodiscard]] static glm::mat4 LightViewProjection(glm::vec3 focus, glm::vec3 sunDirection, float radius, int resolution);

    // Binds the depth picture as the target and the depth-only program; every caster is then
    // drawn with SetModel and a mesh draw. End returns to the screen's back buffer.
    void Begin(const glm::mat4& lightViewProjection);
    void SetModel(const glm::mat4& model) const;
    void End(int screenWidth, int screenHeight) const;

    [[nodiscard]] unsigned int depthTexture() const { return texture_; }

private:
    GlProgram program_;
    int uLightModel_ = -1;
    glm::mat4 lightViewProjection_{1.0f};
    unsigned int framebuffer_ = 0;
    unsigned int texture_ = 0;
    bool valid_ = false;
};

} // namespace render
