#pragma once

#include <vector>

#include <glm/glm.hpp>

#include "render/EffectDrawer.h"
#include "render/GlProgram.h"
#include "render/MeshBuffers.h"
#include "render/ShadowMap.h"
#include "render/ViewSetup.h"

namespace engine {
class Material;
class Mesh;
} // namespace engine

namespace render {

class TextureLibrary;

// Draws the 3D scene as every active camera sees it, in camera depth order: the sky, the mesh
// renderers with the toon shader (main colour and texture, highlight "_HColor" and shadow
// "_SColor" tints, "_EmissionColor" and "_EmissionMap"), lit by the sun, up to four point lights
// and the scene's ambient sky and ground colours, in the scene's fog, with the sun's soft shadows
// and, on materials with a "_RimColor", a bright rim where the surface turns away from the eye;
// then the effects.
// Reads the scene only.
class SceneDrawer {
public:
    explicit SceneDrawer(TextureLibrary& textures);

    void Draw(int pixelWidth, int pixelHeight, double unscaledTime);

private:
    struct DrawItem {
        const engine::Mesh* mesh;
        glm::mat4 model;
        const engine::Material* material;
        bool adPlaceholder;
        bool unlit;
        float distance; // from the eye, for the blended pass
    };
    struct Lighting;

    void DrawCamera(const engine::Camera& camera, bool clearColor, double unscaledTime);
    void DrawSky(const engine::Camera& camera) const;
    // Renders the sun's depth picture from the collected solids; false when there is no sun or
    // no shadow support.
    bool DrawShadows(const Lighting& lighting, const ViewSetup& view);
    void CollectItems(const ViewSetup& view);
    void SetLighting(const Lighting& lighting, const ViewSetup& view) const;
    void DrawItems(const std::vector<DrawItem>& items);
    void BindMaterial(const DrawItem& item);

    TextureLibrary& textures_;
    MeshBuffers meshes_;
    GlProgram toon_;
    GlProgram sky_;
    EffectDrawer effects_;
    ShadowMap shadows_;
    int pixelWidth_ = 1;
    int pixelHeight_ = 1;
    std::vector<DrawItem> opaque_;
    std::vector<DrawItem> blended_;
    unsigned int emptyVertexArray_ = 0;

    struct Uniforms {
        int model, view, projection, normalMatrix;
        int color, highlight, shadow, emission, unlit, textured, emissive, mainTex, emissionTex;
        int sunDirection, sunColor, ambientSky, ambientGround;
        int pointCount, pointPositionRange, pointColor;
        int eye, fogColor, fogDensity;
        int shadowMatrix, shadowNormalOffset, shadowed, shadowMap, shadowTexel, rimColor;
    } u_{};
    int skyTop_ = -1;
    int skyBottom_ = -1;
};

} // namespace render
