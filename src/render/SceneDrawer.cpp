/*
 * Draws the scene's mesh renderers with OpenGL, camera by camera, and the shop's hands preview in
 * a box of its own. For each view CollectItems sorts mesh parts into opaque_ and blended_,
 * BeginView sets the shared state, and DrawItems picks a shader variant for each part through
 * UseToon. The first camera also gets the shake, the shadows and the sky; later ones draw over its
 * picture. lighting_ and view_ point at locals of the method drawing the view, so UseToon works
 * only while that method runs. DrawShopHands uses the picture size stored by Draw, so Draw comes
 * first.
 */
#include "render/SceneDrawer.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>
#include <string_view>

#include <epoxy/gl.h>
#include <glm/gtc/matrix_inverse.hpp>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSettings.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Objects.h"
#include "engine/scene/Transform.h"
#include "game/player/CameraForShopHands.h"
#include "game/player/PlayerHealth.h"
#include "platform/ads/InGameAdPlacement.h"
#include "render/ShopHandsView.h"
#include "render/TextureLibrary.h"
#include "render/ViewVolume.h"

namespace render {

namespace {

// The fragment shader's two point light arrays are declared with the same length, 4, so both must
// change together.
constexpr int kMaxPointLights = 4;
// The sun's shadows cover a square this many metres across each way from a point ahead of the
// camera: the stretch of route a fight happens in.
constexpr float kShadowRadius = 16.0f;
// Closer to the eye than this, a solid casts no shadow.
constexpr float kNearestCaster = 1.5f;

// Toon lighting: the lit side takes the highlight tint, the side away from the sun the shadow
// tint, with a narrow soft band between them instead of a smooth falloff.
constexpr const char* kToonVertex = R"(
layout(location = 0) in vec3 inPosition;
layout(location = 1) in vec3 inNormal;
layout(location = 2) in vec2 inUv;
uniform mat4 uModel;
uniform mat4 uView;
uniform mat4 uProjection;
uniform mat3 uNormalMatrix;
out vec3 vWorld;
out vec3 vNormal;
out vec2 vUv;
#ifdef SHADOWED
uniform mat4 uShadowMatrix;
uniform float uShadowNormalOffset;
out vec3 vShadow;
#endif
void main() {
    vec4 world = uModel * vec4(inPosition, 1.0);
    vWorld = world.xyz;
    vNormal = uNormalMatrix * inNormal;
#ifdef SHADOWED
    // Looked up a little off the surface, so a surface never shadows itself.
    vec4 shadow = uShadowMatrix * vec4(world.xyz + normalize(vNormal) * uShadowNormalOffset, 1.0);
    vShadow = shadow.xyz / shadow.w;
#endif
    vUv = vec2(inUv.x, 1.0 - inUv.y); // textures are stored top row first
    gl_Position = uProjection * uView * world;
}
)";

// Has no version line, since ToonDefines puts it in front together with the feature switches. The
// sun's ramp runs from shadow to highlight tint while the facing goes from -0.1 to 0.1, and a
// surface in shadow takes the full shadow tint. Point lights fade with the square of the remaining
// reach, so half way out a quarter is left; they are not shadowed. Outside the shadow picture
// everything counts as sunlit. Fog keeps exp(-(density * distance)^2) of the surface: 0.01 at 100
// m leaves about 37 percent.
constexpr const char* kToonFragment = R"(
in vec3 vWorld;
in vec3 vNormal;
in vec2 vUv;
uniform vec4 uColor;
uniform vec4 uHColor;
uniform vec4 uSColor;
uniform vec4 uEmission;
uniform sampler2D uMainTex;
uniform sampler2D uEmissionTex;
uniform vec3 uSunDirection; // the way the light travels
uniform vec3 uSunColor;     // colour times intensity; black without a sun
uniform vec3 uAmbientSky;
uniform vec3 uAmbientGround;
uniform int uPointCount;
uniform vec4 uPointPositionRange[4];
uniform vec3 uPointColor[4];
uniform vec3 uEye;
uniform vec4 uFogColor;
uniform float uFogDensity;
uniform vec4 uRimColor;     // rgb times strength; black for no rim
out vec4 outColor;

vec3 ToonTint(float facing, float sunlit) {
    float ramp = smoothstep(0.45, 0.55, facing * 0.5 + 0.5) * sunlit;
    return mix(uSColor.rgb, uHColor.rgb, ramp);
}

// 1 in the sun, 0 in a shadow.
#ifdef SHADOWED
in vec3 vShadow;
uniform sampler2DShadow uShadowMap;
uniform float uShadowTexel;
// Two filtered taps, each already a blend of four comparisons: a soft edge for little work.
float Sunlit() {
    float d = uShadowTexel * 0.75;
    float sum = texture(uShadowMap, vShadow + vec3(-d, d, 0.0)) + texture(uShadowMap, vShadow + vec3(d, -d, 0.0));
    float inside = step(0.0, vShadow.x) * step(vShadow.x, 1.0) * step(0.0, vShadow.y) * step(vShadow.y, 1.0);
    return mix(1.0, sum * 0.5, inside);
}
#else
float Sunlit() { return 1.0; }
#endif

// The software renderer runs both sides of a branch, even one on a uniform, so what a surface
// does not need (a picture, emission, lighting, shadows) is left out of its variant of the
// program instead of switched off in it.
void main() {
    vec4 albedo = uColor;
#ifdef TEXTURED
    albedo *= texture(uMainTex, vUv);
#endif
    vec3 lit = albedo.rgb;
#ifndef UNLIT
    {
        vec3 n = normalize(vNormal);
        vec3 ambient = mix(uAmbientGround, uAmbientSky, n.y * 0.5 + 0.5);
        vec3 direct = uSunColor * ToonTint(dot(n, -uSunDirection), Sunlit());
        for (int i = 0; i < uPointCount; ++i) {
            vec3 toLight = uPointPositionRange[i].xyz - vWorld;
            float reach = max(uPointPositionRange[i].w, 0.001);
            float falloff = clamp(1.0 - length(toLight) / reach, 0.0, 1.0);
            direct += uPointColor[i] * falloff * falloff * max(dot(n, normalize(toLight)), 0.0);
        }
        lit = albedo.rgb * (ambient + direct);
#ifdef RIM
        float rim = 1.0 - max(dot(n, normalize(uEye - vWorld)), 0.0);
        lit += uRimColor.rgb * smoothstep(0.55, 0.85, rim);
#endif
    }
#endif
#ifdef EMISSIVE
    lit += uEmission.rgb * texture(uEmissionTex, vUv).rgb;
#endif
#ifdef FOGGED
    float fogDepth = uFogDensity * length(vWorld - uEye);
    float fog = exp(-fogDepth * fogDepth);
    lit = mix(uFogColor.rgb, lit, fog);
#endif
    outColor = vec4(lit, albedo.a);
}
)";

// A full-screen triangle with a vertical gradient: the sky behind everything.
constexpr const char* kSkyVertex = R"(#version 330 core
out float vHeight;
void main() {
    vec2 corner = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2));
    vHeight = corner.y * 0.5;
    gl_Position = vec4(corner * 2.0 - 1.0, 1.0, 1.0);
}
)";

constexpr const char* kSkyFragment = R"(#version 330 core
in float vHeight;
uniform vec4 uTop;
uniform vec4 uBottom;
out vec4 outColor;
void main() { outColor = mix(uBottom, uTop, smoothstep(0.0, 1.0, vHeight)); }
)";

glm::vec4 Vec(engine::Color color) { return {color.r, color.g, color.b, color.a}; }
glm::vec3 Rgb(engine::Color color) { return {color.r, color.g, color.b}; }

// A case-sensitive search anywhere in the name, so one shader name can match several words, such
// as Unlit and Transparent.
bool HasName(std::string_view shader, std::string_view word) { return shader.find(word) != std::string_view::npos; }

bool IsBlended(const engine::Material& material, engine::Color drawn)
{
    // The small gap below 1 keeps a colour that is opaque but for rounding out of the blended
    // list, which is sorted and writes no depth.
    return drawn.a < 0.999f || HasName(material.shaderOrFallback(), "Transparent") || HasName(material.shaderOrFallback(), "Fade");
}

engine::Color PropertyOr(const engine::Material& material, std::string_view property, engine::Color fallback)
{
    return material.HasProperty(property) ? material.GetColor(property) : fallback;
}

engine::Color EmissionOf(const engine::Material& material, const std::string& emissionMap)
{
    // A material with an emission map but no colour glows at the map's full strength; with neither
    // it gets black, which FeaturesOf takes as no emission.
    return PropertyOr(material, "_EmissionColor", emissionMap.empty() ? engine::Color::black : engine::Color::white);
}

} // namespace

// Works out which optional shader parts a material needs. An ad placeholder is reduced to an unlit
// picture, whatever its material asks for. Shadows and fog depend on the view, not the material,
// so UseToon adds those.
unsigned int SceneDrawer::FeaturesOf(const engine::Material& material, bool adPlaceholder)
{
    unsigned int features = 0;
    if (adPlaceholder || HasName(material.shaderOrFallback(), "Unlit"))
        features |= kUnlit;
    if (adPlaceholder || !material.mainTexture().empty())
        features |= kTextured;
    const engine::Color emission = EmissionOf(material, material.GetTexture("_EmissionMap"));
    // One channel above zero is enough; a black emission would cost a texture read and add
    // nothing.
    if (!adPlaceholder && (emission.r > 0.0f || emission.g > 0.0f || emission.b > 0.0f))
        features |= kEmissive;
    if (!adPlaceholder && material.HasProperty("_RimColor"))
        features |= kRim;
    return features;
}

// The light of one view, gathered once and then copied into each shader variant that the view
// uses. The initial values stand when the scene has no render settings or no sun, and a black
// sunColor also tells DrawShadows that there is nothing to cast.
struct SceneDrawer::Lighting {
    glm::vec3 sunDirection{0.0f, -1.0f, 0.0f};
    glm::vec3 sunColor{0.0f};
    glm::vec3 ambientSky{0.21f, 0.23f, 0.26f};
    glm::vec3 ambientGround{0.05f, 0.04f, 0.04f};
    int pointCount = 0;
    glm::vec4 pointPositionRange[kMaxPointLights]{};
    glm::vec3 pointColor[kMaxPointLights]{};

    static Lighting OfScene()
    {
        Lighting lighting;
        if (const engine::RenderSettings* settings = engine::RenderSettings::Find()) {
            lighting.ambientSky = Rgb(settings->ambientSkyColor());
            lighting.ambientGround = Rgb(settings->ambientGroundColor());
        }
        const engine::Light* sun = engine::Light::Sun();
        // One light at most becomes the sun, and other directional lights are ignored. The rest
        // are treated as point lights, whatever their type, and the first four found are kept.
        for (const engine::Light* light : engine::FindObjectsOfType<engine::Light>()) {
            if (!light->isActiveAndEnabled())
                continue;
            const glm::vec3 color = Rgb(light->color()) * light->intensity();
            if (light == sun && light->type() == engine::LightType::Directional) {
                lighting.sunDirection = light->transform().forward();
                lighting.sunColor = color;
            } else if (light->type() != engine::LightType::Directional && lighting.pointCount < kMaxPointLights) {
                // Position and range share one vector, as the shader reads the range from w.
                lighting.pointPositionRange[lighting.pointCount] = glm::vec4(light->transform().position(), light->range());
                lighting.pointColor[lighting.pointCount] = color;
                ++lighting.pointCount;
            }
        }
        return lighting;
    }
};

SceneDrawer::SceneDrawer(TextureLibrary& textures)
    : textures_(textures), sky_("Sky", kSkyVertex, kSkyFragment), effects_(textures)
{
    skyTop_ = sky_.Location("uTop");
    skyBottom_ = sky_.Location("uBottom");
    // The core profile draws nothing without a bound vertex array, even for the sky triangle,
    // which takes its corners from gl_VertexID and has no buffers.
    glGenVertexArrays(1, &emptyVertexArray_);
}

namespace {

std::string ToonDefines(unsigned int features)
{
    // The version directive has to come before the rest of the source, so it starts the string and
    // the defines follow. The same text heads both stages, which keeps their inputs and outputs,
    // such as vShadow, in step.
    std::string defines = "#version 330 core\n";
    if ((features & SceneDrawer::kShadowed) != 0)
        defines += "#define SHADOWED\n";
    if ((features & SceneDrawer::kTextured) != 0)
        defines += "#define TEXTURED\n";
    if ((features & SceneDrawer::kEmissive) != 0)
        defines += "#define EMISSIVE\n";
    if ((features & SceneDrawer::kUnlit) != 0)
        defines += "#define UNLIT\n";
    if ((features & SceneDrawer::kRim) != 0)
        defines += "#define RIM\n";
    if ((features & SceneDrawer::kFogged) != 0)
        defines += "#define FOGGED\n";
    return defines;
}

} // namespace

SceneDrawer::Toon::Toon(unsigned int features)
    : features(features), program("Toon" + std::to_string(features), ToonDefines(features) + kToonVertex, ToonDefines(features) + kToonFragment)
{
    const GlProgram& toon = program;
    // Filled by position, so this order must match the order of the fields in Uniforms. A variant
    // that leaves a uniform out gets -1 for it, and setting that does nothing, so callers need not
    // ask which variant they have.
    uniforms = {toon.Location("uModel"),          toon.Location("uView"),          toon.Location("uProjection"),
          toon.Location("uNormalMatrix"),   toon.Location("uColor"),         toon.Location("uHColor"),
          toon.Location("uSColor"),         toon.Location("uEmission"),
          toon.Location("uMainTex"),        toon.Location("uEmissionTex"),   toon.Location("uSunDirection"),
          toon.Location("uSunColor"),       toon.Location("uAmbientSky"),    toon.Location("uAmbientGround"),
          toon.Location("uPointCount"),     toon.Location("uPointPositionRange"), toon.Location("uPointColor"),
          toon.Location("uEye"),            toon.Location("uFogColor"),      toon.Location("uFogDensity"),
          toon.Location("uShadowMatrix"),   toon.Location("uShadowNormalOffset"),
          toon.Location("uShadowMap"),      toon.Location("uShadowTexel"),   toon.Location("uRimColor")};
}

// Draws the cameras from lowest to highest depth. The first clears colour and depth, and each
// later one lays its parts over that picture.
void SceneDrawer::Draw(int pixelWidth, int pixelHeight, double unscaledTime)
{
    // Kept for DrawShadows and DrawShopHands, which need the full picture size again.
    pixelWidth_ = pixelWidth;
    pixelHeight_ = pixelHeight;
    glViewport(0, 0, pixelWidth, pixelHeight);
    std::vector<engine::Camera*> cameras = engine::Camera::allCameras();
    // The shop camera is left out because DrawShopHands draws its view in a separate box.
    std::erase_if(cameras, [](const engine::Camera* camera) { return camera->gameObject().GetComponent<game::CameraForShopHands>() != nullptr; });
    // Stable, so cameras of equal depth keep their order and do not swap places between frames.
    std::stable_sort(cameras.begin(), cameras.end(), [](const engine::Camera* a, const engine::Camera* b) { return a->depth() < b->depth(); });
    if (cameras.empty()) {
        glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        return;
    }
    bool first = true;
    for (const engine::Camera* camera : cameras) {
        DrawCamera(*camera, first, unscaledTime);
        first = false;
    }
}

// Draws one camera's view. clearColor marks the first camera, and with it the shake, shadows,
// background and sky.
void SceneDrawer::DrawCamera(const engine::Camera& camera, bool clearColor, double unscaledTime)
{
    ViewSetup view = ViewSetup::Of(camera);
    if (clearColor) {
        const game::PlayerHealth* player = engine::FindObjectOfType<game::PlayerHealth>();
        // Without a player the health is given as -1.
        const glm::vec2 shake = shake_.Offset(player != nullptr ? player->CurrentHealth() : -1.0f, unscaledTime);
        // The shake moves the eye along the view's own right and up axes, so it stays in the plane
        // of the picture.
        const glm::vec3 offset = view.right * shake.x + view.up * shake.y;
        view.eye += offset;
        // Moving the eye by an offset equals moving the world by its opposite, applied before the
        // old view matrix. CollectItems and the fog read the eye, so both are changed together.
        view.view = view.view * glm::translate(glm::mat4(1.0f), -offset);
    }
    CollectItems(view);
    const Lighting lighting = Lighting::OfScene();
    // One shadow picture a frame, for the first camera (the player's); overlays drawn by later
    // cameras (hands, UI models) take no shadows.
    const bool shadowed = clearColor && DrawShadows(lighting, view);
    // The whole level is collected; most of it is behind or beside the eye, and its vertices
    // would be transformed and clipped for nothing.
    const ViewVolume seen(view.projection * view.view);
    // The shadow pass has already used the full list, which matters because a solid outside the
    // view can still cast a shadow into it.
    const auto unseen = [&seen](const DrawItem& item) { return !seen.Touches(item.box); };
    std::erase_if(opaque_, unseen);
    std::erase_if(blended_, unseen);

    if (clearColor) {
        const engine::Color background = camera.backgroundColor();
        glClearColor(background.r, background.g, background.b, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    } else {
        // The earlier picture stays, but its depths go, so nothing drawn for an earlier camera can
        // hide this camera's parts.
        glClear(GL_DEPTH_BUFFER_BIT);
    }

    BeginView(lighting, view, shadowed);
    // The shadow picture stays on unit 2 for the whole view, where SetLighting points the shader.
    // Unit 0 is made active again because BindMaterial binds the main texture without choosing a
    // unit.
    glActiveTexture(GL_TEXTURE2);
    glBindTexture(GL_TEXTURE_2D, shadows_.depthTexture());
    glActiveTexture(GL_TEXTURE0);

    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
    // Near first, so the depth test spares the pixel work of whatever they hide.
    std::sort(opaque_.begin(), opaque_.end(), [](const DrawItem& a, const DrawItem& b) { return a.distance < b.distance; });
    DrawItems(opaque_);
    if (clearColor) {
        // The sky last, only where nothing solid was drawn (it lies on the far plane).
        glDepthFunc(GL_LEQUAL);
        DrawSky(camera);
        glDepthFunc(GL_LESS);
        // DrawSky switched to its own program, so the remembered variant is no longer the one in
        // use and UseToon has to bind again.
        toon_ = nullptr;
    }
    DrawCollected(unscaledTime, true);
}

// Second half of a view: the blended parts and, if wanted, the effects, over the solids already
// drawn. BeginView must have run, as depth testing and view_ come from there.
void SceneDrawer::DrawCollected(double unscaledTime, bool withEffects)
{
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    // Blended parts are still hidden by solids in front of them but write no depth, so they do not
    // cut holes in one another.
    glDepthMask(GL_FALSE);
    // Farthest first, since blending mixes each part with what lies behind it: an alpha of 0.25
    // keeps three quarters of the colour already there.
    std::sort(blended_.begin(), blended_.end(), [](const DrawItem& a, const DrawItem& b) { return a.distance > b.distance; });
    DrawItems(blended_);

    if (withEffects)
        effects_.Draw(*view_, unscaledTime);
    // Depth writes must be on again before the next camera, because glClear leaves the depth
    // buffer alone while they are off.
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glDisable(GL_DEPTH_TEST);
    glBindVertexArray(0);
}

// Sets the state that the item drawing of one view relies on. It keeps the addresses of lighting
// and view, so both must outlive the drawing.
void SceneDrawer::BeginView(const Lighting& lighting, const ViewSetup& view, bool shadowed)
{
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    glDisable(GL_CULL_FACE); // closed primitives: the depth test hides back faces anyway
    // A new number makes the preparedFor of each variant out of date, so UseToon loads this view's
    // lighting into a variant the first time it is used.
    ++cameraSerial_;
    lighting_ = &lighting;
    view_ = &view;
    shadowedCamera_ = shadowed;
    // Other programs may have been bound since the last view, so the first item must bind its
    // variant anew.
    toon_ = nullptr;
}

// Draws the rig above the shop camera into the preview's box, over the finished picture. The
// stages are those of DrawCamera without shake, shadows, sky or effects.
void SceneDrawer::DrawShopHands(double unscaledTime)
{
    const std::optional<ShopHandsView> preview = ShopHandsView::Find();
    if (!preview)
        return;
    const engine::Camera& camera = *preview->camera;
    const engine::Transform* rig = camera.transform().parent();
    const auto [x, y, width, height] = preview->PixelBoxOn(pixelWidth_, pixelHeight_);
    // A rig is needed as the root to collect from, and a box without height would break the aspect
    // ratio below.
    if (rig == nullptr || width <= 0 || height <= 0)
        return;
    ViewSetup view = ViewSetup::Of(camera);
    CollectItems(view, rig);
    // Leaves before anything is cleared, so an empty rig leaves the picture as it was; FrameParts
    // also needs at least one part to measure.
    if (opaque_.empty() && blended_.empty())
        return;
    const float aspect = static_cast<float>(width) / static_cast<float>(height);
    FrameParts(view, camera.fieldOfView(), aspect);
    const Lighting lighting = Lighting::OfScene();

    glViewport(x, y, width, height);
    // The viewport does not limit glClear, but the scissor box does; without it the clear below
    // would wipe the whole picture.
    glEnable(GL_SCISSOR_TEST);
    glScissor(x, y, width, height);
    const engine::Color background = camera.backgroundColor();
    glClearColor(background.r, background.g, background.b, 1.0f);
    glDepthMask(GL_TRUE);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    // No shadows here: the shadow picture was made around the player's view.
    BeginView(lighting, view, false);
    glDisable(GL_BLEND);
    DrawItems(opaque_);
    // The level's effects belong to the player's view; the preview shows the rig alone.
    DrawCollected(unscaledTime, false);
    // The view and lighting are locals about to go out of scope, so the pointers to them are
    // dropped.
    toon_ = nullptr;
    view_ = nullptr;
    lighting_ = nullptr;
    glDisable(GL_SCISSOR_TEST);
    // Later drawing gets the full picture back instead of the preview's box.
    glViewport(0, 0, pixelWidth_, pixelHeight_);
}

void SceneDrawer::FrameParts(ViewSetup& view, float fieldOfView, float aspect) const
{
    // The held hands sway, lower and swap guns under a camera that stands still in the rig, so
    // the shop camera gives only the side the parts are seen from: the eye backs off along its
    // look until every collected part fits the box, whatever pose the rig is in.
    // Bounds in the view's own axes, so a wide pair of hands fills a wide box.
    const glm::vec3 axes[3] = {view.right, view.up, view.forward};
    // The limits start inside out, so the first corner replaces both. At least one item must have
    // been collected, or they would stay that way.
    glm::vec3 lo{std::numeric_limits<float>::max()};
    glm::vec3 hi{std::numeric_limits<float>::lowest()};
    for (const std::vector<DrawItem>* items : {&opaque_, &blended_})
        for (const DrawItem& item : *items) {
            // A unit part's corners, so a long barrel counts by its length, not its centre.
            for (const float cx : {-0.5f, 0.5f})
                for (const float cy : {-0.5f, 0.5f})
                    for (const float cz : {-0.5f, 0.5f}) {
                        const glm::vec3 corner = glm::vec3(item.model * glm::vec4(cx, cy, cz, 1.0f));
                        // Dot products with the view's axes give the corner's place along right,
                        // up and forward, measured from the world's origin.
                        const glm::vec3 local{glm::dot(corner, axes[0]), glm::dot(corner, axes[1]), glm::dot(corner, axes[2])};
                        lo = glm::min(lo, local);
                        hi = glm::max(hi, local);
                    }
        }
    const glm::vec3 middle = (lo + hi) * 0.5f;
    // A flat or tiny rig still gets a little size, so the distance and the depth range below stay
    // above zero.
    const glm::vec3 half = glm::max((hi - lo) * 0.5f, glm::vec3(0.005f));
    // Turns the middle back from view axes to world space; this works because the three axes are
    // at right angles and of unit length.
    const glm::vec3 centre = axes[0] * middle.x + axes[1] * middle.y + axes[2] * middle.z;
    // The clamp keeps the tangent positive and finite. At 60 degrees it is 0.577, so a rig 0.4
    // high needs 0.2 / 0.577 = 0.35 of distance, or 0.43 with the margin. In a box of aspect 1.5 a
    // width of 0.6 asks for the same, and the larger need wins.
    const float tanVertical = std::tan(glm::radians(std::clamp(fieldOfView, 1.0f, 170.0f)) * 0.5f);
    constexpr float kMargin = 1.25f; // air round the parts, which sway while the shop is open
    // Fitted at the bounds' middle plane: the parts nearer the eye look a little larger, which
    // the margin takes up for a rig as shallow as the hands.
    const float distance = kMargin * std::max(half.y / tanVertical, half.x / (tanVertical * aspect));
    const glm::vec3 eye = centre - view.forward * distance;
    // The world shifts by old eye minus new eye, which moves the eye the other way. This has to
    // read view.eye before the next line replaces it.
    view.view = view.view * glm::translate(glm::mat4(1.0f), view.eye - eye);
    view.eye = eye;
    // The depth range hugs the rig with half as much again on either side. At distance 0.43 a half
    // depth of 0.1 gives 0.28 to 0.58; a half depth of 0.4 would put the near plane behind the
    // eye, so it stops at 5 percent of the distance.
    view.projection = glm::perspective(std::atan(tanVertical) * 2.0f, aspect, std::max(distance - half.z * 1.5f, distance * 0.05f), distance + half.z * 1.5f);
    view.fogDensity = 0.0f; // a close look in the shop, not a view across the level
}

// Fills what the solids left open with a gradient. Without a skybox material the cleared
// background stays.
void SceneDrawer::DrawSky(const engine::Camera& camera) const
{
    const engine::RenderSettings* settings = engine::RenderSettings::Find();
    const engine::Material* sky = settings != nullptr ? settings->skybox() : nullptr;
    if (sky == nullptr)
        return;
    const engine::Color top = sky->color();
    // The lower colour falls back to the fog's, so distant fogged ground meets a sky of the same
    // colour, and without fog to the camera's background.
    const engine::Color bottom = PropertyOr(*sky, "_GroundColor", settings->fog() ? settings->fogColor() : camera.backgroundColor());
    sky_.Use();
    GlProgram::Set(skyTop_, Vec(top));
    GlProgram::Set(skyBottom_, Vec(bottom));
    // The sky leaves the depth buffer as the solids wrote it.
    glDepthMask(GL_FALSE);
    glBindVertexArray(emptyVertexArray_);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glDepthMask(GL_TRUE);
}

// Draws the solids as the sun sees them into the shadow map and keeps the matrix for looking them
// up. It reads opaque_ before the view's culling, and blended parts cast nothing. False means the
// view must be drawn without shadows.
bool SceneDrawer::DrawShadows(const Lighting& lighting, const ViewSetup& view)
{
    if (!shadows_.valid() || glm::length(lighting.sunColor) <= 0.0f)
        return false;
    // The middle of the square lies 16 * 0.6 = 9.6 m ahead of the eye, so less of it is spent on
    // what is behind.
    const glm::vec3 focus = view.eye + view.forward * (kShadowRadius * 0.6f);
    const glm::mat4 lightViewProjection = ShadowMap::LightViewProjection(focus, lighting.sunDirection, kShadowRadius, ShadowMap::kResolution);
    // Solids outside the sun's square cannot mark the picture, so they are skipped.
    const ViewVolume sunSquare(lightViewProjection);
    shadows_.Begin(lightViewProjection);
    for (const DrawItem& item : opaque_) {
        // What the camera carries (hands, guns) would throw a blot over the middle of the view;
        // the ground has nothing under it to shade, and it is most of the picture's pixels.
        if (item.distance < kNearestCaster || (item.features & kUnlit) != 0 || item.ground || !sunSquare.Touches(item.box))
            continue;
        shadows_.SetModel(item.model);
        meshes_.Draw(*item.mesh);
    }
    shadows_.End(pixelWidth_, pixelHeight_);
    // Clip space to texture space: the picture's 0..1 square and depth range.
    const glm::mat4 toTexture = glm::translate(glm::mat4(1.0f), glm::vec3(0.5f)) * glm::scale(glm::mat4(1.0f), glm::vec3(0.5f));
    // Maps -1..1 to 0..1 on each axis, so -1 becomes 0 and 0 becomes 0.5. SetLighting hands the
    // result to the shadowed variants.
    shadowMatrix_ = toTexture * lightViewProjection;
    return true;
}

// Rebuilds both lists for one view, from the whole scene or only from what hangs under within.
// Items point at meshes, materials and tints they do not own, so the scene must stay unchanged
// until the view is drawn.
void SceneDrawer::CollectItems(const ViewSetup& view, const engine::Transform* within)
{
    opaque_.clear();
    blended_.clear();
    for (const engine::MeshRenderer* renderer : engine::FindObjectsOfType<engine::MeshRenderer>()) {
        if (!renderer->isActiveAndEnabled())
            continue;
        if (within != nullptr && !renderer->transform().IsChildOf(*within))
            continue;
        const auto* placement = renderer->gameObject().GetComponent<platform::InGameAdPlacement>();
        // While a placement is shown, its parts draw the placeholder picture in place of their own
        // material.
        const bool adPlaceholder = placement != nullptr && placement->IsShown();
        const glm::mat4 world = renderer->transform().localToWorldMatrix();
        for (const engine::MeshRenderer::DrawPart& part : renderer->parts()) {
            // The part is first placed within its renderer, then with the renderer in the world.
            const glm::mat4 model = world * part.localMatrix;
            const engine::Material& material = renderer->DrawMaterial(part.materialSlot);
            // Measured from the eye to the part's origin, not its nearest surface. It decides both
            // sort orders and which parts are too close to cast a shadow.
            const float distance = glm::length(glm::vec3(model[3]) - view.eye);
            const bool ground = renderer->gameObject().layer() == engine::Layers::Ground;
            DrawItem item{part.mesh, model, &material, adPlaceholder, FeaturesOf(material, adPlaceholder), ground, distance, renderer->colorOverride(),
                          part.mesh->bounds().Transformed(model)};
            // A tint can ask for plain colour; dropping the feature selects a variant that never
            // reads the picture. A placeholder keeps its picture regardless.
            if (item.tint != nullptr && item.tint->hideMainTexture && !adPlaceholder)
                item.features &= ~kTextured;
            (IsBlended(material, renderer->DrawColor(part.materialSlot)) ? blended_ : opaque_).push_back(item);
        }
    }
}

// Makes the variant for these features current, building it on first use and loading the view's
// lighting if it has not been given it yet.
void SceneDrawer::UseToon(unsigned int features)
{
    // Unlit shading has no use for rim or shadows, so those bits are dropped and such materials
    // share fewer variants.
    if ((features & kUnlit) != 0)
        features = kUnlit | (features & (kTextured | kEmissive));
    else if (shadowedCamera_)
        features |= kShadowed;
    if (view_->fogDensity > 0.0f)
        features |= kFogged;
    // Each combination of features has its own slot. The shader is compiled when the combination
    // is first drawn and kept afterwards.
    std::unique_ptr<Toon>& slot = toons_[features];
    if (!slot)
        slot = std::make_unique<Toon>(features);
    // The early return cannot skip new lighting, because BeginView clears toon_ for each view.
    if (toon_ == slot.get())
        return;
    toon_ = slot.get();
    toon_->program.Use();
    // Uniforms stay with their program: each one is given this camera's lighting once.
    if (toon_->preparedFor != cameraSerial_) {
        toon_->preparedFor = cameraSerial_;
        SetLighting(*lighting_, *view_);
    }
}

// Loads what stays the same for the whole view into the variant in use. Its program must be bound,
// since uniforms are written to the current program.
void SceneDrawer::SetLighting(const Lighting& lighting, const ViewSetup& view) const
{
    const Toon::Uniforms& u = toon_->uniforms;
    GlProgram::Set(u.view, view.view);
    GlProgram::Set(u.projection, view.projection);
    GlProgram::Set(u.eye, view.eye);
    GlProgram::Set(u.fogColor, view.fogColor);
    GlProgram::Set(u.fogDensity, view.fogDensity);
    GlProgram::Set(u.sunDirection, lighting.sunDirection);
    GlProgram::Set(u.sunColor, lighting.sunColor);
    GlProgram::Set(u.ambientSky, lighting.ambientSky);
    GlProgram::Set(u.ambientGround, lighting.ambientGround);
    GlProgram::Set(u.pointCount, lighting.pointCount);
    // The shader's loop stops at the count, so with no lights the old array contents are never
    // read.
    if (lighting.pointCount > 0) {
        // The location belongs to the array's first element; the vectors lie one after another, so
        // one call sends them together.
        glUniform4fv(u.pointPositionRange, lighting.pointCount, &lighting.pointPositionRange[0].x);
        glUniform3fv(u.pointColor, lighting.pointCount, &lighting.pointColor[0].x);
    }
    // The samplers hold texture unit numbers, and these must agree with the units that
    // BindMaterial and DrawCamera bind to.
    GlProgram::Set(u.mainTex, 0);
    GlProgram::Set(u.emissionTex, 1);
    GlProgram::Set(u.shadowMap, 2);
    if ((toon_->features & kShadowed) != 0) {
        GlProgram::Set(u.shadowMatrix, shadowMatrix_);
        GlProgram::Set(u.shadowTexel, 1.0f / static_cast<float>(ShadowMap::kResolution));
        // The width of one shadow texel in metres: the square is 32 m across, so a resolution of
        // 2048, say, would give about 1.6 cm.
        GlProgram::Set(u.shadowNormalOffset, 2.0f * kShadowRadius / static_cast<float>(ShadowMap::kResolution));
    }
}

// Draws in the order given, which the callers have sorted by distance where it matters; items are
// not grouped by variant.
void SceneDrawer::DrawItems(const std::vector<DrawItem>& items)
{
    for (const DrawItem& item : items) {
        UseToon(item.features);
        const Toon::Uniforms& u = toon_->uniforms;
        GlProgram::Set(u.model, item.model);
        // The inverse transpose keeps normals upright on stretched parts: under a scale of 2 in x,
        // a normal (1, 1, 0) becomes (0.5, 1, 0), still at right angles to its surface.
        GlProgram::Set(u.normalMatrix, glm::mat3(glm::inverseTranspose(item.model)));
        BindMaterial(item);
        meshes_.Draw(*item.mesh);
    }
}

// Sets the colours and textures of one item. UseToon must have run for it, as the uniform
// locations come from toon_.
void SceneDrawer::BindMaterial(const DrawItem& item)
{
    const Toon::Uniforms& u = toon_->uniforms;
    const engine::Material& material = *item.material;
    const engine::ColorOverride* tint = item.tint;
    const engine::Color color = tint != nullptr ? tint->MainColor(material.color()) : material.color();
    // A placeholder is drawn in white, so its picture keeps its own colours.
    GlProgram::Set(u.color, Vec(item.adPlaceholder ? engine::Color::white : color));
    // The tint's own value comes first, then the material's property, then a fixed default; the
    // shadow tint below follows the same order.
    GlProgram::Set(u.highlight, Vec(tint != nullptr && tint->highlight ? *tint->highlight : PropertyOr(material, "_HColor", engine::Color::white)));
    GlProgram::Set(u.shadow, Vec(tint != nullptr && tint->shadow ? *tint->shadow : PropertyOr(material, "_SColor", {0.35f, 0.35f, 0.4f, 1.0f})));
    // An unlit item can still carry this bit although UseToon dropped it; the location is then -1
    // and the call does nothing.
    if ((item.features & kRim) != 0)
        GlProgram::Set(u.rimColor, Vec(material.GetColor("_RimColor")));

    if ((item.features & kEmissive) != 0) {
        const std::string emissionMap = material.GetTexture("_EmissionMap");
        GlProgram::Set(u.emission, Vec(EmissionOf(material, emissionMap)));
        glActiveTexture(GL_TEXTURE1);
        // Without a map the white texture stands in, so the emission colour glows evenly over the
        // surface.
        glBindTexture(GL_TEXTURE_2D, emissionMap.empty() ? textures_.white().id : textures_.Get(emissionMap).id);
        // The main texture below is bound to whichever unit is active, so unit 0 has to be
        // selected again.
        glActiveTexture(GL_TEXTURE0);
    }
    if ((item.features & kTextured) != 0) {
        const std::string_view mainTexture =
            item.adPlaceholder ? std::string_view(TextureLibrary::kAdPlaceholder) : std::string_view(material.mainTexture());
        glBindTexture(GL_TEXTURE_2D, textures_.Get(mainTexture).id);
    }
}

} // namespace render
