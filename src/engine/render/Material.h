#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/data/Assets.h"
#include "engine/math/Math.h"

namespace engine {

// A named colour or texture property of a material ("_HColor", "_EmissionMap").
struct MaterialColor {
    std::string name;
    Color value = Color::white;
};
struct MaterialTexture {
    std::string name;
    std::string texture; // a texture by name or path; empty: none
};

// How a surface is drawn: a shader by name, a main colour and texture, and named properties
// the shader reads. Materials in content/ are shared by every renderer that names them; a
// renderer's own instance (Renderer::material) is a copy that only that renderer uses.
//
// A material with no shader is bad data: renderers log it and draw it with kFallbackShader.
class Material final : public DataAsset {
public:
    static constexpr const char* kFallbackShader = "Standard";

    Material() = default;
    explicit Material(std::string shader) : shader_(std::move(shader)) {}

    // What renderers draw with when they have no usable material.
    [[nodiscard]] static Material& Default();

    // A copy with every property, named after this one with " (Instance)".
    [[nodiscard]] std::unique_ptr<Material> Clone() const;

    // The asset path for shared materials, or the name given at run time.
    [[nodiscard]] const std::string& name() const;
    void SetName(std::string name) { name_ = std::move(name); }

    [[nodiscard]] const std::string& shader() const { return shader_; }
    [[nodiscard]] bool hasShader() const { return !shader_.empty(); }
    // The shader to draw with: its own, or kFallbackShader when it has none.
    [[nodiscard]] std::string_view shaderOrFallback() const;
    void SetShader(std::string shader) { shader_ = std::move(shader); }

    [[nodiscard]] Color color() const { return color_; }
    void SetColor(Color color) { color_ = color; }
    // Empty when the material has no main texture.
    [[nodiscard]] const std::string& mainTexture() const { return mainTexture_; }
    [[nodiscard]] bool hasMainTexture() const { return !mainTexture_.empty(); }
    // An empty name removes the texture.
    void SetMainTexture(std::string texture) { mainTexture_ = std::move(texture); }

    // Named properties. Setting one the material lacks adds it; reading one it lacks gives a
    // transparent black colour or no texture.
    [[nodiscard]] bool HasProperty(std::string_view property) const;
    [[nodiscard]] Color GetColor(std::string_view property) const;
    void SetColor(std::string_view property, Color color);
    [[nodiscard]] std::string GetTexture(std::string_view property) const;
    void SetTexture(std::string_view property, std::string texture);

    [[nodiscard]] const std::vector<MaterialColor>& colors() const { return colors_; }
    [[nodiscard]] const std::vector<MaterialTexture>& textures() const { return textures_; }

private:
    friend struct MaterialFields;

    std::string name_;
    std::string shader_;
    Color color_ = Color::white;
    std::string mainTexture_;
    std::vector<MaterialColor> colors_;
    std::vector<MaterialTexture> textures_;
};

} // namespace engine
