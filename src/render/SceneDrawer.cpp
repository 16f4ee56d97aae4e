#include "render/SceneDrawer.h"

#include <algorithm>
#include <string_view>

#include <epoxy/gl.h>
#include <glm/gtc/matrix_inverse.hpp>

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
out vec3 vWorld;
out vec3 vNormal;
out vec2 vUv;
void main() {
    vec4 world = uModel * vec4(inPosition, 1.0);
    vWorld = world.xyz;
    vNormal = uNormalMatrix * inNormal;
    vUv = vec2(inUv.x, 1.0 - inUv.y); // textures are stored top row first
    gl_Position = uProjection * uView * world;
}
)";

constexpr const char* kToonFragment = R"(#version 330 core
in vec3 vWorld;
in vec3 vNormal;
in vec2 vUv;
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
out vec4 outColor;

vec3 ToonTint(float facing) {
    float ramp = smoothstep(0.45, 0.55, facing * 0.5 + 0.5);
    return mix(uSColor.rgb, uHColor.rgb, ramp);
}

void main() {
    vec4 albedo = uColor;
    if (uTextured != 0)
        albedo *= texture(uMainTex, vUv);
    vec3 n = normalize(vNormal);
    vec3 lit = albedo.rgb;
    if (uUnlit == 0) {
        vec3 ambient = mix(uAmbientGround, uAmbientSky, n.y * 0.5 + 0.5);
        vec3 direct = uSunColor * ToonTint(dot(n, -uSunDirection));
        for (int i = 0; i < uPointCount; ++i) {
            vec3 toLight = uPointPositionRange[i].xyz - vWorld;
            float reach = max(uPointPositionRange[i].w, 0.001);
            float falloff = clamp(1.0 - length(toLight) / reach, 0.0, 1.0);
            direct += uPointColor[i] * falloff * falloff * max(dot(n, normalize(toLight)), 0.0);
        }
        lit = albedo.rgb * (ambient + direct);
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
          toon_.Location("uEye"),            toon_.Location("uFogColor"),      toon_.Location("uFogDensity")};
    skyTop_ = sky_.Location("uTop");
    skyBottom_ = sky_.Location("uBottom");
    glGenVertexArrays(1, &emptyVertexArray_);
}

void SceneDrawer::Draw(int pixelWidth, int pixelHeight, double unscaledTime)
{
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
    if (clearColor) {
        const engine::Color background = camera.backgroundColor();
        glClearColor(background.r, background.g, background.b, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        DrawSky(camera);
    } else {
        glClear(GL_DEPTH_BUFFER_BIT);
    }
    const ViewSetup view = ViewSetup::Of(camera);
    CollectItems(view);

    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    glDisable(GL_CULL_FACE); // closed primitives: the depth test hides back faces anyway
    toon_.Use();
    SetLighting(Lighting::OfScene(), view);

    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
    DrawItems(opaque_);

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
    glDisable(GL_DEPTH_TEST);
    sky_.Use();
    GlProgram::Set(skyTop_, Vec(top));
    GlProgram::Set(skyBottom_, Vec(bottom));
    glBindVertexArray(emptyVertexArray_);
    glDrawArrays(GL_TRIANGLES, 0, 3);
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
            DrawItem item{part.mesh, model, &material, adPlaceholder, distance};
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
    GlProgram::Set(u_.unlit, HasName(material.shaderOrFallback(), "Unlit") || item.adPlaceholder ? 1 : 0);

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
