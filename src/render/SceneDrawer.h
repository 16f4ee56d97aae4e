#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/render/Mesh.h"

#include "render/CameraShake.h"
#include "render/EffectDrawer.h"
#include "render/GlProgram.h"
#include "render/MeshBuffers.h"
#include "render/ShadowMap.h"
#include "render/ViewSetup.h"

namespace engine {
struct ColorOverride;
class Material;
class Transform;
} // namespace engine

namespace render {

class TextureLibrary;

// Draws the 3D scene as every active camera sees it, in camera depth order: the sky, the mesh
// renderers with the toon shader (main colour and texture, highlight "_HColor" and shadow
// "_SColor" tints, "_EmissionColor" and "_EmissionMap"), lit by the sun, up to four point lights
// and the scene's ambient sky and ground colours, in the scene's fog, with the sun's soft shadows
// and, on materials with a "_RimColor", a bright rim where the surface turns away from the eye;
// then the effects. The first camera's eye shakes for a moment when the player is hit.
// Reads the scene only.
class SceneDrawer {
public:
    explicit SceneDrawer(TextureLibrary& textures);

    void Draw(int pixelWidth, int pixelHeight, double unscaledTime);
    // The shop's hands preview: the camera marked for the shop draws the rig it belongs to (the
    // hands and the gun they hold, nothing of the level) into the screen box of the shop's hands
    // view, on its own background. Called after the UI is drawn, since it is the picture in that
    // frame, and after Draw in the same frame. Nothing while either is hidden; Draw leaves that
    // camera out.
    void DrawShopHands(double unscaledTime);

    // What a surface's program variant has in it.
    static constexpr unsigned int kShadowed = 1; // takes the sun's shadows
    static constexpr unsigned int kTextured = 2; // multiplies its colour by a picture
    static constexpr unsigned int kEmissive = 4; // adds light of its own
    static constexpr unsigned int kUnlit = 8;    // shows its colour as it is, without light
    static constexpr unsigned int kRim = 16;     // brightens where it turns away from the eye
    static constexpr unsigned int kFogged = 32;  // fades into the fog (a property of the view)
    // The variant a material needs, less the shadows and the fog (properties of the camera's
    // picture).
    [[nodiscard]] static unsigned int FeaturesOf(const engine::Material& material, bool adPlaceholder);

private:
    struct DrawItem {
        const engine::Mesh* mesh;
        glm::mat4 model;
        const engine::Material* material;
        bool adPlaceholder;
        unsigned int features;
        bool ground; // on the ground layer: receives shadows, casts none
        float distance; // from the eye, for the blended pass
        const engine::ColorOverride* tint = nullptr; // the renderer's, drawn over the material
        engine::Bounds box; // in the world
    };
    struct Lighting;

    void DrawCamera(const engine::Camera& camera, bool clearColor, double unscaledTime);
    // Depth testing on, and the programs told that a new view with these lights begins.
    void BeginView(const Lighting& lighting, const ViewSetup& view, bool shadowed);
    // The blended items collected for the view set up last, then (if asked) the effects.
    void DrawCollected(double unscaledTime, bool withEffects);
    // Moves the view's eye along its look so the collected parts fill a box of `aspect`, and
    // fits the projection's depth range round them.
    void FrameParts(ViewSetup& view, float fieldOfView, float aspect) const;
    void DrawSky(const engine::Camera& camera) const;
    // Renders the sun's depth picture from the collected solids; false when there is no sun or
    // no shadow support.
    bool DrawShadows(const Lighting& lighting, const ViewSetup& view);
    // Every shown mesh part, or only those below `within` when it is given.
    void CollectItems(const ViewSetup& view, const engine::Transform* within = nullptr);
    // Makes the variant with `features` current, building it on first use and giving it the
    // camera's lighting once per camera.
    void UseToon(unsigned int features);
    void SetLighting(const Lighting& lighting, const ViewSetup& view) const;
    void DrawItems(const std::vector<DrawItem>& items);
    void BindMaterial(const DrawItem& item);

    TextureLibrary& textures_;
    MeshBuffers meshes_;
    // A variant of the toon program.
    struct Toon {
        explicit Toon(unsigned int features);
        unsigned int features;
        GlProgram program;
        int preparedFor = -1; // the camera whose lighting its uniforms hold
        struct Uniforms {
            int model, view, projection, normalMatrix;
            int color, highlight, shadow, emission, mainTex, emissionTex;
            int sunDirection, sunColor, ambientSky, ambientGround;
            int pointCount, pointPositionRange, pointColor;
            int eye, fogColor, fogDensity;
            int shadowMatrix, shadowNormalOffset, shadowMap, shadowTexel, rimColor;
        } uniforms{};
    };
    std::array<std::unique_ptr<Toon>, 64> toons_; // by features
    Toon* toon_ = nullptr;                         // the current one
    // The camera being drawn, for the variants it makes current.
    int cameraSerial_ = 0;
    const Lighting* lighting_ = nullptr;
    const ViewSetup* view_ = nullptr;
    bool shadowedCamera_ = false;
    glm::mat4 shadowMatrix_{1.0f};
    GlProgram sky_;
    EffectDrawer effects_;
    ShadowMap shadows_;
    CameraShake shake_;
    int pixelWidth_ = 1;
    int pixelHeight_ = 1;
    std::vector<DrawItem> opaque_;
    std::vector<DrawItem> blended_;
    unsigned int emptyVertexArray_ = 0;
    int skyTop_ = -1;
    int skyBottom_ = -1;
};

} // namespace render
