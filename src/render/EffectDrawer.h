#pragma once

#include <vector>

#include <glm/glm.hpp>

#include "render/GlProgram.h"
#include "render/ViewSetup.h"

namespace engine {
class LightningBoltPath;
class Material;
class ParticleSystem;
class StreamLook;
class TrailRenderer;
} // namespace engine

namespace render {

class TextureLibrary;

// Draws the effects after the solid scene, blended and without writing depth: particles as
// quads facing the camera, trails as ribbons that turn to the camera along their points, and
// lightning bolts as jagged, flickering ribbons through their path points, and element streams
// as a soft ribbon with the element's particles that stops at the first solid it meets, with
// sparks where it lands.
class EffectDrawer {
public:
    explicit EffectDrawer(TextureLibrary& textures);
    ~EffectDrawer();
    EffectDrawer(const EffectDrawer&) = delete;
    EffectDrawer& operator=(const EffectDrawer&) = delete;

    void Draw(const ViewSetup& view, double unscaledTime);

    struct Vertex {
        glm::vec3 position;
        glm::vec2 uv;
        glm::vec4 color;
    };

    // The ribbon through `points` facing `eye`, `widths` and `colors` per point, two triangles a
    // segment. Points closer together than a hair are merged so the ribbon never folds.
    static void AppendRibbon(std::vector<Vertex>& out, const std::vector<glm::vec3>& points, const std::vector<float>& widths,
                             const std::vector<glm::vec4>& colors, glm::vec3 eye);
    // How much of a camera-facing quad of `size` at `distance` from the eye is drawn: nothing
    // when the eye is inside it (a puff at the lens would fill the screen), all of it from two
    // sizes away.
    [[nodiscard]] static float NearFade(float distance, float size);
    // How far a stream reaches: its length, or the first solid on its way when that is nearer.
    [[nodiscard]] static float StreamReach(glm::vec3 origin, glm::vec3 direction, float length, glm::vec3* hitNormal);
    // The jagged path of a bolt: every segment split in `pieces`, inner points pushed sideways by
    // up to `chaos` times the segment's length. The same `seed` gives the same bolt.
    [[nodiscard]] static std::vector<glm::vec3> JaggedPath(const std::vector<glm::vec3>& points, float chaos, int pieces, unsigned int seed);

private:
    void AppendParticles(const engine::ParticleSystem& system, const ViewSetup& view);
    void AppendTrail(const engine::TrailRenderer& trail, const ViewSetup& view);
    void AppendBolt(const engine::LightningBoltPath& bolt, const ViewSetup& view, double unscaledTime);
    void DrawStream(const engine::StreamLook& stream, const ViewSetup& view, double unscaledTime);
    void AppendQuad(glm::vec3 center, float size, glm::vec4 color, const ViewSetup& view);
    // Draws what was appended: with the material's texture (or `untexturedLook`) and blending.
    void Flush(const engine::Material& material, const char* untexturedLook);
    void FlushPlain(bool additive);
    void Submit(bool additive, unsigned int texture);

    TextureLibrary& textures_;
    GlProgram program_;
    int uViewProjection_ = -1;
    int uEye_ = -1;
    int uFogColor_ = -1;
    int uFogDensity_ = -1;
    unsigned int vertexArray_ = 0;
    unsigned int buffer_ = 0;
    std::vector<Vertex> vertices_;
};

} // namespace render
