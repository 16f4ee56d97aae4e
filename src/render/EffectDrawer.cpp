/*
 * Draws a frame's see-through effects: particles, trails, streams and lightning bolts. Each is
 * turned on the CPU into world-space triangles, as quads facing the camera or ribbons turned
 * towards the eye, which gather in the shared vertices_ list. Submit uploads the list, draws it
 * with one texture and one blend mode, and empties it, so whatever needs another texture, blend
 * mode or depth state must be appended after the previous batch is submitted. Movement and flicker
 * in streams and bolts are computed from the time passed to Draw, not stored between frames.
 */
#include "render/EffectDrawer.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <string_view>

#include <epoxy/gl.h>

#include "engine/render/LightningBoltPath.h"
#include "engine/render/Material.h"
#include "engine/physics/Physics.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/StreamLook.h"
#include "engine/render/TrailRenderer.h"
#include "engine/scene/Objects.h"
#include "engine/scene/Transform.h"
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

// Fog keeps exp(-(density * distance)^2) of the colour: density 0.02 at distance 50 gives exp(-1),
// about 37% effect and 63% fog colour. Alpha is left alone, so fog does not fill in an effect's
// transparent parts.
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
    // Unsigned overflow wraps by definition and is part of the sequence. The top 24 bits fit a
    // float exactly, so the result is at least 0 and stays below 1.
    state = state * 1664525u + 1013904223u;
    return static_cast<float>(state >> 8) / static_cast<float>(1u << 24);
}

// Streams: particles travel from the muzzle to the far end this many times a second...
constexpr float kStreamCyclesPerSecond = 1.6f;
// ...and a ray that meets something nearer than this is the gun's own hand.
constexpr float kStreamNearestHit = 0.2f;
constexpr int kRibbonPoints = 10;
constexpr int kImpactSparks = 10;
// The hit marker over what a stream lands on is this share of the distance to it wide, so it
// keeps its size on the screen.
constexpr float kHitMarkerShare = 0.06f;
constexpr const char* kHitMarker = "ui/effects/HitMarker.json";

// Unlike Unit this keeps no state: the same number in gives the same value in [0, 1) out. Streams
// rely on that to keep a particle on its course through one trip without storing it.
float Hash(unsigned int value)
{
    value ^= value >> 16;
    value *= 0x7feb352du;
    value ^= value >> 15;
    value *= 0x846ca68bu;
    value ^= value >> 16;
    return static_cast<float>(value & 0xffffffu) / static_cast<float>(0x1000000);
}

glm::vec4 WithAlpha(glm::vec4 color, float alpha) { return {color.x, color.y, color.z, color.w * alpha}; }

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
    // Each attribute pointer remembers the buffer bound at this moment, so the buffer must be
    // bound before these calls. The numbers 0, 1 and 2 match the locations in kEffectVertex.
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
    // Depth writes are off so that overlapping see-through pieces do not cut holes in one another,
    // whatever order they are drawn in.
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
    for (const engine::StreamLook* stream : engine::FindObjectsOfType<engine::StreamLook>())
        if (stream->isActiveAndEnabled())
            DrawStream(*stream, view, unscaledTime);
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
        const float fade = NearFade(glm::distance(particle.position, view.eye), particle.size);
        if (fade > 0.0f)
            AppendQuad(particle.position, particle.size, WithAlpha(Times(tint, particle.color), fade), view);
    }
}

void EffectDrawer::AppendQuad(glm::vec3 center, float size, glm::vec4 color, const ViewSetup& view)
{
    // Built from the camera's own right and up, the square faces the view. Corners run
    // anticlockwise from bottom left, and v is 1 at the bottom, so the texture's v = 0 edge is on
    // top.
    const glm::vec3 right = view.right * (size * 0.5f);
    const glm::vec3 up = view.up * (size * 0.5f);
    const Vertex a{center - right - up, {0.0f, 1.0f}, color};
    const Vertex b{center + right - up, {1.0f, 1.0f}, color};
    const Vertex c{center + right + up, {1.0f, 0.0f}, color};
    const Vertex d{center - right + up, {0.0f, 0.0f}, color};
    vertices_.insert(vertices_.end(), {a, b, c, a, c, d});
}

// Fades out what is close to the eye, so it does not fill the screen. The result is 0 up to half a
// size away and 1 from two sizes on, eased between: for size 1, distance 1.25 gives t = 0.5 and a
// fade of 0.5. A size of zero or less returns 0, which avoids the division.
float EffectDrawer::NearFade(float distance, float size)
{
    if (size <= 0.0f)
        return 0.0f;
    const float t = std::clamp((distance - 0.5f * size) / (1.5f * size), 0.0f, 1.0f);
    return t * t * (3.0f - 2.0f * t);
}

// Finds how far the stream gets before something stops it, measured from origin. With length 10
// and a wall 3 away, the ray starts at 0.2, hits after 2.8, and 3.0 is returned. A miss returns
// the full length and leaves hitNormal as it was. The sum holds only for a direction of unit
// length.
float EffectDrawer::StreamReach(glm::vec3 origin, glm::vec3 direction, float length, glm::vec3* hitNormal)
{
    engine::RaycastHit hit;
    // Starting a little out, so the hands' own colliders are not the first thing met.
    const glm::vec3 start = origin + direction * kStreamNearestHit;
    if (length > kStreamNearestHit &&
        engine::Physics::Raycast(start, direction, length - kStreamNearestHit, hit, engine::Layers::kDefaultQueryMask,
                                 engine::QueryTriggers::Ignore)) {
        if (hitNormal != nullptr)
            *hitNormal = hit.normal;
        return kStreamNearestHit + hit.distance;
    }
    return length;
}

void EffectDrawer::DrawStream(const engine::StreamLook& stream, const ViewSetup& view, double unscaledTime)
{
    const engine::Transform& transform = stream.transform();
    const glm::vec3 origin = transform.position();
    const glm::vec3 direction = transform.forward();
    glm::vec3 normal{0.0f};
    const float reach = StreamReach(origin, direction, stream.length(), &normal);
    if (reach <= 0.0f)
        return;
    const bool landed = reach < stream.length();
    const glm::vec4 core = Vec(stream.color());
    const glm::vec4 edge = Vec(stream.edgeColor());
    const engine::StreamStyle style = stream.style();
    // A beam is light and adds up; flames, mist, bubbles and water cover what is behind them,
    // so they keep their element's colour over a bright ground.
    const bool additive = style == engine::StreamStyle::Beam;

    // The soft ribbon: a wide faint edge under a narrow core, both fading out at the far end.
    std::vector<glm::vec3> points;
    std::vector<float> coreWidths;
    std::vector<float> edgeWidths;
    std::vector<glm::vec4> coreColors;
    std::vector<glm::vec4> edgeColors;
    for (int i = 0; i <= kRibbonPoints; ++i) {
        const float t = static_cast<float>(i) / kRibbonPoints;
        points.push_back(origin + direction * (reach * t));
        const float width = stream.startWidth() + (stream.endWidth() - stream.startWidth()) * t;
        coreWidths.push_back(width * 0.45f);
        edgeWidths.push_back(width);
        // A stream that lands still has 70% of its strength at the surface, while one that ends in
        // the air thins to nothing: halfway along the factors are 0.85 and 0.5.
        const float fade = landed ? 1.0f - 0.3f * t : 1.0f - t;
        coreColors.push_back(WithAlpha(core, 0.55f * fade));
        edgeColors.push_back(WithAlpha(edge, 0.35f * fade));
    }
    // Both ribbons go into one batch, and triangles draw in order, so the core must be appended
    // after the edge to lie on top.
    AppendRibbon(vertices_, points, edgeWidths, edgeColors, view.eye);
    AppendRibbon(vertices_, points, coreWidths, coreColors, view.eye);
    Submit(additive, textures_.Get(TextureLibrary::kSoftDisc).id);

    // The element's particles ride out along the stream and spread as they go.
    const float cycle = static_cast<float>(unscaledTime) * kStreamCyclesPerSecond;
    // The cross product vanishes when its two vectors are parallel, so a stream pointing nearly
    // straight up or down uses the x axis as helper. The two across vectors then span the plane at
    // right angles to the stream.
    const glm::vec3 helper = std::abs(direction.y) < 0.9f ? glm::vec3(0.0f, 1.0f, 0.0f) : glm::vec3(1.0f, 0.0f, 0.0f);
    const glm::vec3 across1 = glm::normalize(glm::cross(direction, helper));
    const glm::vec3 across2 = glm::cross(direction, across1);
    for (int i = 0; i < stream.particles(); ++i) {
        const float offset = static_cast<float>(i) / static_cast<float>(std::max(stream.particles(), 1));
        // Particles are spaced evenly over a trip, and the fraction of phase is the position along
        // it. At time 1 cycle is 1.6, so the second of four particles has phase 1.85: 85% of the
        // way out on trip number 1. The trip number feeds the hash, so the random angle and share
        // of the spread change only when the particle starts again at the muzzle.
        const float phase = cycle + offset;
        const float t = phase - std::floor(phase);
        const auto round = static_cast<unsigned int>(std::floor(phase)) * 7919u + static_cast<unsigned int>(i) * 104729u;
        const float angle = Hash(round) * 6.2831853f;
        const float spread = (stream.startWidth() + (stream.endWidth() - stream.startWidth()) * t) * 0.5f * Hash(round + 1u);
        glm::vec3 position = origin + direction * (reach * t) + (across1 * std::cos(angle) + across2 * std::sin(angle)) * spread;
        float size = stream.startWidth() + (stream.endWidth() - stream.startWidth()) * t;
        glm::vec4 color = glm::mix(edge, core, 1.0f - t);
        float alpha = 1.0f - t * t;
        switch (style) {
        case engine::StreamStyle::Flame:
            // Flames go from white-hot to the edge colour; every fourth is a small rising ember.
            if (i % 4 == 0) {
                size *= 0.18f;
                position += glm::vec3(0.0f, 0.6f * t, 0.0f);
                color = glm::vec4(1.0f, 0.85f, 0.4f, 1.0f);
            } else {
                size *= 0.9f;
                // The hot tint is gone after the first sixth of the way: at t = 1/12 the mix is
                // half and half, from t = 1/6 only the element's colours remain.
                color = glm::mix(glm::vec4(1.0f, 0.85f, 0.45f, 1.0f), glm::mix(core, edge, t), std::min(t * 6.0f, 1.0f));
            }
            break;
        case engine::StreamStyle::Mist:
            // Mist puffs, and every third a small bright crystal.
            if (i % 3 == 0) {
                size *= 0.15f;
                color = glm::vec4(0.9f, 1.0f, 1.0f, 1.0f);
            } else {
                size *= 1.1f;
                alpha *= 0.55f;
                color = glm::mix(core, edge, 0.3f + 0.7f * t);
            }
            break;
        case engine::StreamStyle::Bubbles:
            size *= 0.3f + 0.25f * Hash(round + 2u);
            position += glm::vec3(0.0f, 0.3f * t, 0.0f);
            break;
        case engine::StreamStyle::Spray:
            size *= 0.25f;
            position -= glm::vec3(0.0f, 0.4f * t * t, 0.0f);
            break;
        case engine::StreamStyle::Beam: size *= 0.35f; break;
        }
        // Measured only now, because the style may have changed both position and size.
        const float fade = NearFade(glm::distance(position, view.eye), size);
        if (fade > 0.0f)
            AppendQuad(position, size, WithAlpha(color, alpha * fade), view);
    }
    // A flash at the muzzle that flickers with the stream.
    {
        // Truncating gives a new hash input 19.2 times a second (12 * 1.6), and the flash holds
        // steady between. The factor stays between 0.75 and 1.
        const float flicker = 0.75f + 0.25f * Hash(static_cast<unsigned int>(cycle * 12.0f));
        const glm::vec3 muzzle = origin + direction * 0.02f;
        const float size = stream.startWidth() * 2.2f * flicker;
        const float fade = NearFade(glm::distance(muzzle, view.eye), size);
        if (fade > 0.0f)
            AppendQuad(muzzle, size, WithAlpha(glm::mix(core, glm::vec4(1.0f), 0.4f), 0.9f * fade), view);
    }
    // Where it lands, sparks of the element fly back off the surface.
    if (landed) {
        const glm::vec3 hitPoint = origin + direction * reach;
        for (int i = 0; i < kImpactSparks; ++i) {
            const float phase = cycle * 2.0f + static_cast<float>(i) / kImpactSparks;
            const float t = phase - std::floor(phase);
            const auto round = static_cast<unsigned int>(std::floor(phase)) * 31u + static_cast<unsigned int>(i) * 977u;
            // Each axis strays by up to 0.8 from the surface normal before normalizing, so the
            // sparks fan out around it instead of forming a line.
            const glm::vec3 scatter = glm::normalize(normal + glm::vec3(Hash(round) - 0.5f, Hash(round + 1u) - 0.5f, Hash(round + 2u) - 0.5f) * 1.6f);
            AppendQuad(hitPoint + scatter * (0.7f * t), 0.12f * (1.0f - t) + 0.03f, WithAlpha(glm::mix(glm::vec4(1.0f), core, 0.5f), 1.0f - t), view);
        }
    }
    Submit(additive, textures_.Get(TextureLibrary::kSoftDisc).id);
    if (landed) {
        const glm::vec3 hitPoint = origin + direction * reach;
        // At distance 10 the marker is 0.6 wide, at distance 20 it is 1.2, which perspective
        // brings back to the same size on screen.
        const float size = glm::distance(hitPoint, view.eye) * kHitMarkerShare;
        AppendQuad(hitPoint, size, glm::vec4(1.0f), view);
        // Over everything: the marker must not vanish into what it marks.
        glDisable(GL_DEPTH_TEST);
        Submit(false, textures_.Get(kHitMarker).id);
        glEnable(GL_DEPTH_TEST);
    }
}

// Needs at least one point, since points.back() is read; Draw calls it only with a positionCount
// above 1. Age is counted from the newest point, not from the clock, so the head has age 0. With a
// trail time of 2, a point born 0.5 before the newest gets age 0.25, a quarter of the way from
// start to end width and colour.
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
    // Time is cut into twentieths of a second: 3.12 and 3.14 both give 62. The seed depends on
    // nothing else, so a bolt whose points stay put keeps its shape until the number changes.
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

// Builds a strip of quads along the points. The points, widths and colors lists must be equally
// long, as they share an index. Fewer than two distinct points add nothing.
void EffectDrawer::AppendRibbon(std::vector<Vertex>& out, const std::vector<glm::vec3>& points, const std::vector<float>& widths,
                                const std::vector<glm::vec4>& colors, glm::vec3 eye)
{
    constexpr float kHair = 1e-5f;
    std::vector<std::size_t> kept;
    // Points on top of the last kept one are skipped, as they give no direction to build a side
    // from. Keeping indices rather than positions leaves each point tied to its own width and
    // colour.
    for (std::size_t i = 0; i < points.size(); ++i)
        if (kept.empty() || glm::distance(points[kept.back()], points[i]) > kHair)
            kept.push_back(i);
    if (kept.size() < 2)
        return;
    // The direction at a point runs from its previous neighbour to its next, with the point itself
    // standing in at either end. Both segments that meet there get the same side, so the bend has
    // no gap. Where the ribbon points straight at the eye the cross product vanishes and world up
    // is used.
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
        // v counts kept points, not distance: with five of them the steps are 0, 0.25, 0.5, 0.75
        // and 1 however unevenly they are spaced.
        const float vI = static_cast<float>(k) / static_cast<float>(kept.size() - 1);
        const float vJ = static_cast<float>(k + 1) / static_cast<float>(kept.size() - 1);
        const Vertex a{points[i] - sideI, {0.0f, vI}, colors[i]};
        const Vertex b{points[i] + sideI, {1.0f, vI}, colors[i]};
        const Vertex c{points[j] + sideJ, {1.0f, vJ}, colors[j]};
        const Vertex d{points[j] - sideJ, {0.0f, vJ}, colors[j]};
        out.insert(out.end(), {a, b, c, a, c, d});
    }
}

// Keeps the given points and puts pieces - 1 strayed points between each pair, so three points
// with six pieces give 13. The same arguments give the same path, which AppendBolt uses to hold a
// bolt still.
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
        // A segment of zero length gets a fixed direction instead of a division by zero; its reach
        // is 0 as well, so its points fall together and AppendRibbon drops them.
        const float length = glm::length(along);
        // Two directions at right angles to the segment to stray along.
        const glm::vec3 direction = length > 1e-6f ? along / length : glm::vec3(0.0f, 0.0f, 1.0f);
        const glm::vec3 helper = std::abs(direction.y) < 0.9f ? glm::vec3(0.0f, 1.0f, 0.0f) : glm::vec3(1.0f, 0.0f, 0.0f);
        const glm::vec3 across1 = glm::normalize(glm::cross(direction, helper));
        const glm::vec3 across2 = glm::cross(direction, across1);
        for (int p = 1; p < pieces; ++p) {
            const float t = static_cast<float>(p) / static_cast<float>(pieces);
            // Straying grows with the segment: chaos 0.1 on a segment of length 5 moves a point up
            // to 0.5 along each of the two directions.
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

// An empty list returns before touching any GL state, which covers bolts with too few points.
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
    // Without this the next effect would draw these triangles again with its own texture.
    vertices_.clear();
}

} // namespace render
