#pragma once

#include "engine/data/Assets.h"
#include "engine/math/Math.h"
#include "engine/render/Material.h"
#include "engine/scene/Component.h"

namespace engine {

// The look of a scene's surroundings: fog, sky and ambient light. Each scene carries its own
// (on any object), so a new scene starts from its own data and what one level changed is gone
// after a load.
class RenderSettings final : public Component {
public:
    // The active scene's settings. A scene without any gets an object "RenderSettings" with the
    // defaults on first use, which goes with the scene.
    [[nodiscard]] static RenderSettings& Current();
    // The active scene's settings, or nullptr when it has none.
    [[nodiscard]] static RenderSettings* Find();

    [[nodiscard]] bool fog() const { return fog_; }
    void SetFog(bool on) { fog_ = on; }
    [[nodiscard]] Color fogColor() const { return fogColor_; }
    void SetFogColor(Color color) { fogColor_ = color; }
    [[nodiscard]] float fogDensity() const { return fogDensity_; }
    // The sky material, or nullptr for a plain background of the camera's colour. It must outlive
    // the scene (assets do).
    [[nodiscard]] Material* skybox() const { return skybox_.Get(); }
    void SetSkybox(Material* material);
    [[nodiscard]] Color ambientSkyColor() const { return ambientSkyColor_; }
    void SetAmbientSkyColor(Color color) { ambientSkyColor_ = color; }
    [[nodiscard]] Color ambientGroundColor() const { return ambientGroundColor_; }
    void SetAmbientGroundColor(Color color) { ambientGroundColor_ = color; }

private:
    friend struct RenderSettingsFields;

    bool fog_ = false;
    Color fogColor_{0.5f, 0.5f, 0.5f, 1.0f};
    float fogDensity_ = 0.01f;
    AssetRef<Material> skybox_;
    Color ambientSkyColor_{0.21f, 0.23f, 0.26f, 1.0f};
    Color ambientGroundColor_{0.05f, 0.04f, 0.04f, 1.0f};
};

} // namespace engine
