#include "render/SceneDrawer.h"

#include <algorithm>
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
#include "platform/ads/InGameAdPlacement.h"
#include "render/TextureLibrary.h"

namespace render {

namespace {

constexpr int kMaxPointLights = 4;
// The sun's shadows cover a square this many metres across each way from a point ahead of the
// camera: the stretch of route a fight happens in.
constexpr float kShadowRadius = 16.0f;
// Closer to the eye than this, a solid casts no shadow.
constexpr float kNearestCaster = 1.5f;

// Toon lighting: the lit side takes the highlight tint, the side away from the sun the shadow
// tint, with a narrow soft band between them instead of a smooth falloff.
constexpr const char* kToonVertex = R"(#version 330 core
layout(location = 0) in vec3 inPosition;
layout(location = 1) in vec3 inNormal;
layout(location = 2) in vec2 inUv;
uniform mat4 uModel;
uniform mat4 uView;
uniform mat4 uProjection;
uniform mat3 uNormalMatrix;
uniform mat4 uShadowMatrix;
uniform float uShadowNormalOffset;
out vec3 vWorld;
out vec3 vNormal;
out vec2 vUv;
out vec3 vShadow;
void main() {
    vec4 world = uModel * vec4(inPosition, 1.0);
    vWorld = world.xyz;
    vNormal = uNormalMatrix * inNormal;
    // Looked up a little off the surface, so a surface never shadows itself.
    vec4 shadow = uShadowMatrix * vec4(world.xyz + normalize(vNormal) * uShadowNormalOffset, 1.0);
    vShadow = shadow.xyz / shadow.w;
    vUv = vec2(inUv.x, 1.0 - inUv.y); // textures are stored top row first
    gl_Position = uProjection * uView * world;
}
)";

constexpr const char* kToonFragment = R"(#version 330 core
in vec3 vWorld;
in vec3 vNormal;
in vec2 vUv;
in vec3 vShadow;
uniform vec4 uColor;
uniform vec4 uHColor;
uniform vec4 uSColor;
uniform vec4 uEmission;
uniform int uUnlit;
uniform int uTextured;   // 1: uMainTex is a real picture (untextured surfaces skip the lookup)
uniform int uEmissive;   // 1: uEmissionTex and uEmission add light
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
uniform int uShadowed;      // 1: uShadowMap holds the sun's depth picture
uniform sampler2DShadow uShadowMap;
uniform float uShadowTexel;
uniform vec4 uRimColor;     // rgb times strength; black for no rim
out vec4 outColor;

vec3 ToonTint(float facing, float sunlit) {
    float ramp = smoothstep(0.45, 0.55, facing * 0.5 + 0.5) * sunlit;
    return mix(uSColor.rgb, uHColor.rgb, ramp);
}

// 1 in the sun, 0 in a shadow: four filtered taps, each already a blend of four comparisons.
float Sunlit() {
    if (uShadowed == 0 || any(lessThan(vShadow, vec3(0.0))) || any(greaterThan(vShadow, vec3(1.0))))
        return 1.0;
    float d = uShadowTexel * 0.75;
    float sum = texture(uShadowMap, vShadow + vec3(-d, -d, 0.0)) + texture(uShadowMap, vShadow + vec3(d, -d, 0.0)) +
                texture(uShadowMap, vShadow + vec3(-d, d, 0.0)) + texture(uShadowMap, vShadow + vec3(d, d, 0.0));
    return sum * 0.25;
}

void main() {
    vec4 albedo = uColor;
    if (uTextured != 0)
        albedo *= texture(uMainTex, vUv);
    vec3 n = normalize(vNormal);
    vec3 lit = albedo.rgb;
    if (uUnlit == 0) {
        vec3 ambient = mix(uAmbientGround, uAmbientSky, n.y * 0.5 + 0.5);
        vec3 direct = uSunColor * ToonTint(dot(n, -uSunDirection), Sunlit());
        for (int i = 0; i < uPointCount; ++i) {
            vec3 toLight = uPointPositionRange[i].xyz - vWorld;
            float reach = max(uPointPositionRange[i].w, 0.001);
            float falloff = clamp(1.0 - length(toLight) / reach, 0.0, 1.0);
            direct += uPointColor[i] * falloff * falloff * max(dot(n, normalize(toLight)), 0.0);
        }
        lit = albedo.rgb * (ambient + direct);
        if (uRimColor.a > 0.0) {
            float rim = 1.0 - max(dot(n, normalize(uEye - vWorld)), 0.0);
            lit += uRimColor.rgb * smoothstep(0.55, 0.85, rim);
        }
    }
    if (uEmissive != 0)
        lit += uEmission.rgb * texture(uEmissionTex, vUv).rgb;
    float fogDepth = uFogDensity * length(vWorld - uEye);
    float fog = exp(-fogDepth * fogDepth);
    outColor = vec4(mix(uFogColor.rgb, lit, fog), albedo.a);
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

bool HasName(std::string_view shader, std::string_view word) { return shader.find(word) != std::string_view::npos; }

bool IsBlended(const engine::Material& material)
{
    return material.color().a < 0.999f || HasName(material.shaderOrFallback(), "Transparent") || HasName(material.shaderOrFallback(), "Fade");
}

engine::Color PropertyOr(const engine::Material& material, std::string_view property, engine::Color fallback)
{
    return material.HasProperty(property) ? material.GetColor(property) : fallback;
}

} // namespace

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
        for (const engine::Light* light : engine::FindObjectsOfType<engine::Light>()) {
            if (!light->isActiveAndEnabled())
                continue;
            const glm::vec3 color = Rgb(light->color()) * light->intensity();
            if (light == sun && light->type() == engine::LightType::Directional) {
                lighting.sunDirection = light->transform().forward();
                lighting.sunColor = color;
            } else if (light->type() != engine::LightType::Directional && lighting.pointCount < kMaxPointLights) {
                lighting.pointPositionRange[lighting.pointCount] = glm::vec4(light->transform().position(), light->range());
                lighting.pointColor[lighting.pointCount] = color;
                ++lighting.pointCount;
            }
        }
        return lighting;
    }
};

SceneDrawer::SceneDrawer(TextureLibrary& textures)
    : textures_(textures), toon_("Toon", kToonVertex, kToonFragment), sky_("Sky", kSkyVertex, kSkyFragment), effects_(textures)
{
    u_ = {toon_.Location("uModel"),          toon_.Location("uView"),          toon_.Location("uProjection"),
          toon_.Location("uNormalMatrix"),   toon_.Location("uColor"),         toon_.Location("uHColor"),
          toon_.Location("uSColor"),         toon_.Location("uEmission"),      toon_.Location("uUnlit"),
          toon_.Location("uTextured"),       toon_.Location("uEmissive"),
          toon_.Location("uMainTex"),        toon_.Location("uEmissionTex"),   toon_.Location("uSunDirection"),
          toon_.Location("uSunColor"),       toon_.Location("uAmbientSky"),    toon_.Location("uAmbientGround"),
          toon_.Location("uPointCount"),     toon_.Location("uPointPositionRange"), toon_.Location("uPointColor"),
          toon_.Location("uEye"),            toon_.Location("uFogColor"),      toon_.Location("uFogDensity"),
          toon_.Location("uShadowMatrix"),   toon_.Location("uShadowNormalOffset"), toon_.Location("uShadowed"),
          toon_.Location("uShadowMap"),      toon_.Location("uShadowTexel"),   toon_.Location("uRimColor")};
    skyTop_ = sky_.Location("uTop");
    skyBottom_ = sky_.Location("uBottom");
    glGenVertexArrays(1, &emptyVertexArray_);
}

void SceneDrawer::Draw(int pixelWidth, int pixelHeight, double unscaledTime)
{
    pixelWidth_ = pixelWidth;
    pixelHeight_ = pixelHeight;
    glViewport(0, 0, pixelWidth, pixelHeight);
    std::vector<engine::Camera*> cameras = engine::Camera::allCameras();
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

void SceneDrawer::DrawCamera(const engine::Camera& camera, bool clearColor, double unscaledTime)
{
    const ViewSetup view = ViewSetup::Of(camera);
    CollectItems(view);
    const Lighting lighting = Lighting::OfScene();
    // One shadow picture a frame, for the first camera (the player's); overlays drawn by later
    // cameras (hands, UI models) take no shadows.
    const bool shadowed = clearColor && DrawShadows(lighting, view);

    if (clearColor) {
        const engine::Color background = camera.backgroundColor();
        glClearColor(background.r, background.g, background.b, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    } else {
        glClear(GL_DEPTH_BUFFER_BIT);
    }

    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    glDisable(GL_CULL_FACE); // closed primitives: the depth test hides back faces anyway
    toon_.Use();
    SetLighting(lighting, view);
    GlProgram::Set(u_.shadowed, shadowed ? 1 : 0);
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
        toon_.Use();
    }

    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glDepthMask(GL_FALSE);
    std::sort(blended_.begin(), blended_.end(), [](const DrawItem& a, const DrawItem& b) { return a.distance > b.distance; });
    DrawItems(blended_);

    effects_.Draw(view, unscaledTime);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glDisable(GL_DEPTH_TEST);
    glBindVertexArray(0);
}

void SceneDrawer::DrawSky(const engine::Camera& camera) const
{
    const engine::RenderSettings* settings = engine::RenderSettings::Find();
    const engine::Material* sky = settings != nullptr ? settings->skybox() : nullptr;
    if (sky == nullptr)
        return;
    const engine::Color top = sky->color();
    const engine::Color bottom = PropertyOr(*sky, "_GroundColor", settings->fog() ? settings->fogColor() : camera.backgroundColor());
    sky_.Use();
    GlProgram::Set(skyTop_, Vec(top));
    GlProgram::Set(skyBottom_, Vec(bottom));
    glDepthMask(GL_FALSE);
    glBindVertexArray(emptyVertexArray_);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glDepthMask(GL_TRUE);
}

bool SceneDrawer::DrawShadows(const Lighting& lighting, const ViewSetup& view)
{
    if (!shadows_.valid() || glm::length(lighting.sunColor) <= 0.0f)
        return false;
    const glm::vec3 focus = view.eye + view.forward * (kShadowRadius * 0.6f);
    const glm::mat4 lightViewProjection = ShadowMap::LightViewProjection(focus, lighting.sunDirection, kShadowRadius, ShadowMap::kResolution);
    shadows_.Begin(lightViewProjection);
    for (const DrawItem& item : opaque_) {
        // What the camera carries (hands, guns) would throw a blot over the middle of the view.
        if (item.distance < kNearestCaster || item.unlit)
            continue;
        shadows_.SetModel(item.model);
        meshes_.Draw(*item.mesh);
    }
    shadows_.End(pixelWidth_, pixelHeight_);
    // Clip space to texture space: the picture's 0..1 square and depth range.
    const glm::mat4 toTexture = glm::translate(glm::mat4(1.0f), glm::vec3(0.5f)) * glm::scale(glm::mat4(1.0f), glm::vec3(0.5f));
    toon_.Use();
    GlProgram::Set(u_.shadowMatrix, toTexture * lightViewProjection);
    GlProgram::Set(u_.shadowTexel, 1.0f / static_cast<float>(ShadowMap::kResolution));
    GlProgram::Set(u_.shadowNormalOffset, 2.0f * kShadowRadius / static_cast<float>(ShadowMap::kResolution));
    return true;
}

void SceneDrawer::CollectItems(const ViewSetup& view)
{
    opaque_.clear();
    blended_.clear();
    for (const engine::MeshRenderer* renderer : engine::FindObjectsOfType<engine::MeshRenderer>()) {
        if (!renderer->isActiveAndEnabled())
            continue;
        const auto* placement = renderer->gameObject().GetComponent<platform::InGameAdPlacement>();
        const bool adPlaceholder = placement != nullptr && placement->IsShown();
        const glm::mat4 world = renderer->transform().localToWorldMatrix();
        for (const engine::MeshRenderer::DrawPart& part : renderer->parts()) {
            const glm::mat4 model = world * part.localMatrix;
            const engine::Material& material = renderer->DrawMaterial(part.materialSlot);
            const float distance = glm::length(glm::vec3(model[3]) - view.eye);
            const bool unlit = adPlaceholder || HasName(material.shaderOrFallback(), "Unlit");
            DrawItem item{part.mesh, model, &material, adPlaceholder, unlit, distance};
            (IsBlended(material) ? blended_ : opaque_).push_back(item);
        }
    }
}

void SceneDrawer::SetLighting(const Lighting& lighting, const ViewSetup& view) const
{
    GlProgram::Set(u_.view, view.view);
    GlProgram::Set(u_.projection, view.projection);
    GlProgram::Set(u_.eye, view.eye);
    GlProgram::Set(u_.fogColor, view.fogColor);
    GlProgram::Set(u_.fogDensity, view.fogDensity);
    GlProgram::Set(u_.sunDirection, lighting.sunDirection);
    GlProgram::Set(u_.sunColor, lighting.sunColor);
    GlProgram::Set(u_.ambientSky, lighting.ambientSky);
    GlProgram::Set(u_.ambientGround, lighting.ambientGround);
    GlProgram::Set(u_.pointCount, lighting.pointCount);
    if (lighting.pointCount > 0) {
        glUniform4fv(u_.pointPositionRange, lighting.pointCount, &lighting.pointPositionRange[0].x);
        glUniform3fv(u_.pointColor, lighting.pointCount, &lighting.pointColor[0].x);
    }
    GlProgram::Set(u_.mainTex, 0);
    GlProgram::Set(u_.emissionTex, 1);
    GlProgram::Set(u_.shadowMap, 2);
}

void SceneDrawer::DrawItems(const std::vector<DrawItem>& items)
{
    for (const DrawItem& item : items) {
        GlProgram::Set(u_.model, item.model);
        GlProgram::Set(u_.normalMatrix, glm::mat3(glm::inverseTranspose(item.model)));
        BindMaterial(item);
        meshes_.Draw(*item.mesh);
    }
}

void SceneDrawer::BindMaterial(const DrawItem& item)
{
    const engine::Material& material = *item.material;
    GlProgram::Set(u_.color, Vec(item.adPlaceholder ? engine::Color::white : material.color()));
    GlProgram::Set(u_.highlight, Vec(PropertyOr(material, "_HColor", engine::Color::white)));
    GlProgram::Set(u_.shadow, Vec(PropertyOr(material, "_SColor", {0.35f, 0.35f, 0.4f, 1.0f})));
    GlProgram::Set(u_.unlit, item.unlit ? 1 : 0);
    GlProgram::Set(u_.rimColor, Vec(PropertyOr(material, "_RimColor", {0.0f, 0.0f, 0.0f, 0.0f})));

    const std::string emissionMap = material.GetTexture("_EmissionMap");
    const engine::Color emission = PropertyOr(material, "_EmissionColor", emissionMap.empty() ? engine::Color::black : engine::Color::white);
    const bool emissive = emission.r > 0.0f || emission.g > 0.0f || emission.b > 0.0f;
    GlProgram::Set(u_.emission, Vec(emission));
    GlProgram::Set(u_.emissive, emissive ? 1 : 0);

    const std::string_view mainTexture = item.adPlaceholder ? std::string_view(TextureLibrary::kAdPlaceholder) : std::string_view(material.mainTexture());
    GlProgram::Set(u_.textured, mainTexture.empty() ? 0 : 1);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, mainTexture.empty() ? textures_.white().id : textures_.Get(mainTexture).id);
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, emissionMap.empty() ? textures_.white().id : textures_.Get(emissionMap).id);
    glActiveTexture(GL_TEXTURE0);
}

} // namespace render
