#include "render/EffectDrawer.h"

#include <cmath>
#include <cstddef>
#include <string_view>

#include <epoxy/gl.h>

#include "engine/render/LightningBoltPath.h"
#include "engine/render/Material.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/TrailRenderer.h"
#include "engine/scene/Objects.h"
#include "render/TextureLibrary.h"

namespace render {

namespace {

constexpr const char* kEffectVertex = R"(#version 330 core
layout(location = 0) in vec3 inPosition;
layout(location = 1) in vec2 inUv;
layout(location = 2) in vec4 inColor;
uniform mat4 uViewProjection;
out vec2 vUv;
out vec4 vColor;
out vec3 vWorld;
void main() {
    vUv = inUv;
    vColor = inColor;
    vWorld = inPosition;
    gl_Position = uViewProjection * vec4(inPosition, 1.0);
}
)";

constexpr const char* kEffectFragment = R"(#version 330 core
in vec2 vUv;
in vec4 vColor;
in vec3 vWorld;
uniform sampler2D uTexture;
uniform vec3 uEye;
uniform vec4 uFogColor;
uniform float uFogDensity;
out vec4 outColor;
void main() {
    vec4 color = vColor * texture(uTexture, vUv);
    float fog = exp(-pow(uFogDensity * length(vWorld - uEye), 2.0));
    outColor = vec4(mix(uFogColor.rgb, color.rgb, fog), color.a);
}
)";

// Bolts change shape this many times a second; between changes they hold still.
constexpr double kBoltFlickersPerSecond = 20.0;
constexpr int kBoltPiecesPerSegment = 6;

glm::vec4 Vec(engine::Color color) { return {color.r, color.g, color.b, color.a}; }

glm::vec4 Times(glm::vec4 a, engine::Color b) { return a * Vec(b); }

// A small generator of our own: drawing must never move the game's random sequence.
float Unit(unsigned int& state)
{
    state = state * 1664525u + 1013904223u;
    return static_cast<float>(state >> 8) / static_cast<float>(1u << 24);
}

bool IsAdditive(const engine::Material& material)
{
    const std::string_view shader = material.shaderOrFallback();
    return shader.find("Additive") != std::string_view::npos || shader.find("Add") != std::string_view::npos;
}

} // namespace

EffectDrawer::EffectDrawer(TextureLibrary& textures) : textures_(textures), program_("Effect", kEffectVertex, kEffectFragment)
{
    uViewProjection_ = program_.Location("uViewProjection");
    uEye_ = program_.Location("uEye");
    uFogColor_ = program_.Location("uFogColor");
    uFogDensity_ = program_.Location("uFogDensity");
    glGenVertexArrays(1, &vertexArray_);
    glBindVertexArray(vertexArray_);
    glGenBuffers(1, &buffer_);
    glBindBuffer(GL_ARRAY_BUFFER, buffer_);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<void*>(offsetof(Vertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<void*>(offsetof(Vertex, uv)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<void*>(offsetof(Vertex, color)));
    glBindVertexArray(0);
}

EffectDrawer::~EffectDrawer()
{
    glDeleteBuffers(1, &buffer_);
    glDeleteVertexArrays(1, &vertexArray_);
}

void EffectDrawer::Draw(const ViewSetup& view, double unscaledTime)
{
    program_.Use();
    GlProgram::Set(uViewProjection_, view.projection * view.view);
    GlProgram::Set(uEye_, view.eye);
    GlProgram::Set(uFogColor_, view.fogColor);
    GlProgram::Set(uFogDensity_, view.fogDensity);
    glEnable(GL_BLEND);
    glDepthMask(GL_FALSE);

    for (const engine::ParticleSystem* system : engine::FindObjectsOfType<engine::ParticleSystem>())
        if (system->isActiveAndEnabled() && system->particleCount() > 0) {
            AppendParticles(*system, view);
            Flush(system->DrawMaterial(0), TextureLibrary::kSoftDisc);
        }
    for (const engine::TrailRenderer* trail : engine::FindObjectsOfType<engine::TrailRenderer>())
        if (trail->isActiveAndEnabled() && trail->positionCount() > 1) {
            AppendTrail(*trail, view);
            Flush(trail->DrawMaterial(0), TextureLibrary::kWhite);
        }
    for (const engine::LightningBoltPath* bolt : engine::FindObjectsOfType<engine::LightningBoltPath>())
        if (bolt->isActiveAndEnabled()) {
            AppendBolt(*bolt, view, unscaledTime);
            FlushPlain(true);
        }
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
}

void EffectDrawer::AppendParticles(const engine::ParticleSystem& system, const ViewSetup& view)
{
    const glm::vec4 tint = Vec(system.DrawMaterial(0).color());
    for (const engine::Particle& particle : system.particles()) {
        const glm::vec3 right = view.right * (particle.size * 0.5f);
        const glm::vec3 up = view.up * (particle.size * 0.5f);
        const glm::vec4 color = Times(tint, particle.color);
        const Vertex a{particle.position - right - up, {0.0f, 1.0f}, color};
        const Vertex b{particle.position + right - up, {1.0f, 1.0f}, color};
        const Vertex c{particle.position + right + up, {1.0f, 0.0f}, color};
        const Vertex d{particle.position - right + up, {0.0f, 0.0f}, color};
        vertices_.insert(vertices_.end(), {a, b, c, a, c, d});
    }
}

void EffectDrawer::AppendTrail(const engine::TrailRenderer& trail, const ViewSetup& view)
{
    const auto& points = trail.points();
    const glm::vec4 tint = Vec(trail.DrawMaterial(0).color());
    std::vector<glm::vec3> positions;
    std::vector<float> widths;
    std::vector<glm::vec4> colors;
    // Newest point last: the head of the ribbon has the start width and colour.
    const double newest = points.back().bornAt;
    const float life = std::max(trail.time(), 1e-4f);
    for (const auto& point : points) {
        const float age = std::clamp(static_cast<float>(newest - point.bornAt) / life, 0.0f, 1.0f);
        positions.push_back(point.position);
        widths.push_back(trail.startWidth() + (trail.endWidth() - trail.startWidth()) * age);
        const engine::Color start = trail.startColor();
        const engine::Color end = trail.endColor();
        colors.push_back(tint * glm::mix(Vec(start), Vec(end), age));
    }
    AppendRibbon(vertices_, positions, widths, colors, view.eye);
}

void EffectDrawer::AppendBolt(const engine::LightningBoltPath& bolt, const ViewSetup& view, double unscaledTime)
{
    const std::vector<glm::vec3> points = bolt.Positions();
    if (points.size() < 2)
        return;
    const auto flicker = static_cast<unsigned int>(unscaledTime * kBoltFlickersPerSecond);
    const std::vector<glm::vec3> path = JaggedPath(points, bolt.chaos(), kBoltPiecesPerSegment, flicker * 2654435761u + 17u);
    const glm::vec4 core = Vec(bolt.color());
    // A wide faint glow under a narrow bright core.
    const std::vector<float> glowWidths(path.size(), bolt.width() * 3.0f);
    const std::vector<glm::vec4> glowColors(path.size(), glm::vec4(glm::vec3(core), core.w * 0.3f));
    AppendRibbon(vertices_, path, glowWidths, glowColors, view.eye);
    const std::vector<float> coreWidths(path.size(), bolt.width());
    const std::vector<glm::vec4> coreColors(path.size(), glm::vec4(glm::mix(glm::vec3(core), glm::vec3(1.0f), 0.5f), core.w));
    AppendRibbon(vertices_, path, coreWidths, coreColors, view.eye);
}

void EffectDrawer::AppendRibbon(std::vector<Vertex>& out, const std::vector<glm::vec3>& points, const std::vector<float>& widths,
                                const std::vector<glm::vec4>& colors, glm::vec3 eye)
{
    constexpr float kHair = 1e-5f;
    std::vector<std::size_t> kept;
    for (std::size_t i = 0; i < points.size(); ++i)
        if (kept.empty() || glm::distance(points[kept.back()], points[i]) > kHair)
            kept.push_back(i);
    if (kept.size() < 2)
        return;
    auto side = [&](std::size_t k) {
        const glm::vec3 here = points[kept[k]];
        const glm::vec3 along = points[kept[std::min(k + 1, kept.size() - 1)]] - points[kept[k > 0 ? k - 1 : 0]];
        glm::vec3 across = glm::cross(along, eye - here);
        const float length = glm::length(across);
        return length > kHair ? across / length : glm::vec3(0.0f, 1.0f, 0.0f);
    };
    for (std::size_t k = 0; k + 1 < kept.size(); ++k) {
        const std::size_t i = kept[k];
        const std::size_t j = kept[k + 1];
        const glm::vec3 sideI = side(k) * (widths[i] * 0.5f);
        const glm::vec3 sideJ = side(k + 1) * (widths[j] * 0.5f);
        const float vI = static_cast<float>(k) / static_cast<float>(kept.size() - 1);
        const float vJ = static_cast<float>(k + 1) / static_cast<float>(kept.size() - 1);
        const Vertex a{points[i] - sideI, {0.0f, vI}, colors[i]};
        const Vertex b{points[i] + sideI, {1.0f, vI}, colors[i]};
        const Vertex c{points[j] + sideJ, {1.0f, vJ}, colors[j]};
        const Vertex d{points[j] - sideJ, {0.0f, vJ}, colors[j]};
        out.insert(out.end(), {a, b, c, a, c, d});
    }
}

std::vector<glm::vec3> EffectDrawer::JaggedPath(const std::vector<glm::vec3>& points, float chaos, int pieces, unsigned int seed)
{
    std::vector<glm::vec3> path;
    if (points.empty())
        return path;
    pieces = std::max(pieces, 1);
    unsigned int state = seed == 0 ? 1u : seed;
    path.push_back(points.front());
    for (std::size_t s = 0; s + 1 < points.size(); ++s) {
        const glm::vec3 from = points[s];
        const glm::vec3 to = points[s + 1];
        const glm::vec3 along = to - from;
        const float length = glm::length(along);
        // Two directions at right angles to the segment to stray along.
        const glm::vec3 direction = length > 1e-6f ? along / length : glm::vec3(0.0f, 0.0f, 1.0f);
        const glm::vec3 helper = std::abs(direction.y) < 0.9f ? glm::vec3(0.0f, 1.0f, 0.0f) : glm::vec3(1.0f, 0.0f, 0.0f);
        const glm::vec3 across1 = glm::normalize(glm::cross(direction, helper));
        const glm::vec3 across2 = glm::cross(direction, across1);
        for (int p = 1; p < pieces; ++p) {
            const float t = static_cast<float>(p) / static_cast<float>(pieces);
            const float reach = chaos * length;
            const glm::vec3 stray = across1 * ((Unit(state) * 2.0f - 1.0f) * reach) + across2 * ((Unit(state) * 2.0f - 1.0f) * reach);
            path.push_back(from + along * t + stray);
        }
        path.push_back(to);
    }
    return path;
}

void EffectDrawer::Flush(const engine::Material& material, const char* untexturedLook)
{
    Submit(IsAdditive(material), textures_.Get(material.hasMainTexture() ? std::string_view(material.mainTexture()) : untexturedLook).id);
}

void EffectDrawer::FlushPlain(bool additive) { Submit(additive, textures_.white().id); }

void EffectDrawer::Submit(bool additive, unsigned int texture)
{
    if (vertices_.empty())
        return;
    glBlendFunc(GL_SRC_ALPHA, additive ? GL_ONE : GL_ONE_MINUS_SRC_ALPHA);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, texture);
    glBindVertexArray(vertexArray_);
    glBindBuffer(GL_ARRAY_BUFFER, buffer_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices_.size() * sizeof(Vertex)), vertices_.data(), GL_STREAM_DRAW);
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(vertices_.size()));
    vertices_.clear();
}

} // namespace render
