#include "render/ShadowMap.h"

#include <cmath>

#include <epoxy/gl.h>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/Log.h"

namespace render {

namespace {

constexpr const char* kDepthVertex = R"(#version 330 core
layout(location = 0) in vec3 inPosition;
uniform mat4 uLightModel;
void main() { gl_Position = uLightModel * vec4(inPosition, 1.0); }
)";

constexpr const char* kDepthFragment = R"(#version 330 core
void main() {}
)";

// How far the sun's eye stands back from the square it covers; casters taller than this above
// the ground do not cast.
constexpr float kSunDistance = 60.0f;

} // namespace

ShadowMap::ShadowMap() : program_("ShadowDepth", kDepthVertex, kDepthFragment)
{
    uLightModel_ = program_.Location("uLightModel");
    glGenTextures(1, &texture_);
    glBindTexture(GL_TEXTURE_2D, texture_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, kResolution, kResolution, 0, GL_DEPTH_COMPONENT, GL_UNSIGNED_INT, nullptr);
    // Linear filtering of a compared depth texture blends four comparisons: a soft edge for
    // the price of one tap.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    glBindTexture(GL_TEXTURE_2D, 0);

    glGenFramebuffers(1, &framebuffer_);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, texture_, 0);
    glDrawBuffer(GL_NONE);
    glReadBuffer(GL_NONE);
    valid_ = program_.valid() && glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    if (!valid_)
        engine::Log::Warning("Shadows are off: this OpenGL cannot render into a depth texture");
}

ShadowMap::~ShadowMap()
{
    glDeleteFramebuffers(1, &framebuffer_);
    glDeleteTextures(1, &texture_);
}

glm::mat4 ShadowMap::LightViewProjection(glm::vec3 focus, glm::vec3 sunDirection, float radius, int resolution)
{
    glm::vec3 direction = glm::length(sunDirection) > 1e-6f ? glm::normalize(sunDirection) : glm::vec3(0.0f, -1.0f, 0.0f);
    const glm::vec3 helper = std::abs(direction.y) > 0.99f ? glm::vec3(0.0f, 0.0f, 1.0f) : glm::vec3(0.0f, 1.0f, 0.0f);
    // The view turns first, around the world's origin, and the focus is then snapped to the
    // texel grid in the sun's own plane.
    const glm::mat4 turn = glm::lookAt(glm::vec3(0.0f), direction, helper);
    const float texel = 2.0f * radius / static_cast<float>(std::max(resolution, 1));
    glm::vec3 focusInSun = glm::vec3(turn * glm::vec4(focus, 1.0f));
    focusInSun.x = std::floor(focusInSun.x / texel) * texel;
    focusInSun.y = std::floor(focusInSun.y / texel) * texel;
    const glm::mat4 projection = glm::ortho(focusInSun.x - radius, focusInSun.x + radius, focusInSun.y - radius, focusInSun.y + radius,
                                            -focusInSun.z - kSunDistance, -focusInSun.z + kSunDistance);
    return projection * turn;
}

void ShadowMap::Begin(const glm::mat4& lightViewProjection)
{
    lightViewProjection_ = lightViewProjection;
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    glViewport(0, 0, kResolution, kResolution);
    glClear(GL_DEPTH_BUFFER_BIT);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    glDepthMask(GL_TRUE);
    // Pushed back a little so a lit surface does not shadow itself in stripes.
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(2.0f, 4.0f);
    program_.Use();
}

void ShadowMap::SetModel(const glm::mat4& model) const { GlProgram::Set(uLightModel_, lightViewProjection_ * model); }

void ShadowMap::End(int screenWidth, int screenHeight) const
{
    glDisable(GL_POLYGON_OFFSET_FILL);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, screenWidth, screenHeight);
}

} // namespace render
