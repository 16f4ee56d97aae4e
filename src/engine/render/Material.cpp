/*
 * Stores a material's shader, main colour and texture, plus two lists of named extra colours and
 * textures. Getters and setters share a linear search by name; a setter adds the entry when the
 * name is new, so a name set only through them occurs once. Clone gives an independent copy to
 * change, whereas Default hands out one shared object.
 */
#include "engine/render/Material.h"

#include <algorithm>

#include "engine/data/TypeRegistry.h"

namespace engine {

struct MaterialFields {
    static void Describe(TypeBuilder<Material>& type)
    {
        type.Field("shader", &Material::shader_)
            .Field("color", &Material::color_)
            .Field("mainTexture", &Material::mainTexture_)
            .Field("colors", &Material::colors_)
            .Field("textures", &Material::textures_);
    }
};

ENGINE_RECORD(MaterialColor) { type.Field("name", &MaterialColor::name).Field("value", &MaterialColor::value); }
ENGINE_RECORD(MaterialTexture) { type.Field("name", &MaterialTexture::name).Field("texture", &MaterialTexture::texture); }
ENGINE_ASSET(Material) { MaterialFields::Describe(type); }

namespace {

// Two overloads, because the setters need an iterator they can write through and the const getters
// cannot get one.
template <typename Property>
auto FindProperty(std::vector<Property>& properties, std::string_view name)
{
    return std::find_if(properties.begin(), properties.end(), [name](const Property& p) { return p.name == name; });
}

template <typename Property>
auto FindProperty(const std::vector<Property>& properties, std::string_view name)
{
    return std::find_if(properties.begin(), properties.end(), [name](const Property& p) { return p.name == name; });
}

} // namespace

Material& Material::Default()
{
    // One instance for the whole program, returned by mutable reference: a change made through it
    // shows wherever the default is used. Clone it to alter it for one object.
    static Material fallback(kFallbackShader);
    if (fallback.name_.empty())
        fallback.name_ = "Default";
    return fallback;
}

std::unique_ptr<Material> Material::Clone() const
{
    // Members are copied one by one, so a new field must be added here too or clones will lose it.
    // The suffix builds on the current name: cloning a clone of "Rock" gives "Rock (Instance)
    // (Instance)".
    auto copy = std::make_unique<Material>(shader_);
    copy->name_ = name() + " (Instance)";
    copy->color_ = color_;
    copy->mainTexture_ = mainTexture_;
    copy->colors_ = colors_;
    copy->textures_ = textures_;
    return copy;
}

const std::string& Material::name() const { return name_.empty() ? assetPath() : name_; }

// The view points into shader_ when that is set, so it must not outlive the material.
std::string_view Material::shaderOrFallback() const { return shader_.empty() ? std::string_view(kFallbackShader) : std::string_view(shader_); }

bool Material::HasProperty(std::string_view property) const
{
    // Searches the named lists only; the main colour and main texture have their own fields and do
    // not count.
    return FindProperty(colors_, property) != colors_.end() || FindProperty(textures_, property) != textures_.end();
}

Color Material::GetColor(std::string_view property) const
{
    const auto found = FindProperty(colors_, property);
    // A missing colour reads as clear, just like one stored as clear; HasProperty tells the two
    // apart.
    return found == colors_.end() ? Color::clear : found->value;
}

void Material::SetColor(std::string_view property, Color color)
{
    const auto found = FindProperty(colors_, property);
    if (found == colors_.end())
        colors_.push_back({std::string(property), color});
    else
        found->value = color;
}

std::string Material::GetTexture(std::string_view property) const
{
    const auto found = FindProperty(textures_, property);
    // Returns a copy, so the result stays valid when a later SetTexture grows the list.
    return found == textures_.end() ? std::string() : found->texture;
}

void Material::SetTexture(std::string_view property, std::string texture)
{
    const auto found = FindProperty(textures_, property);
    if (found == textures_.end())
        textures_.push_back({std::string(property), std::move(texture)});
    else
        found->texture = std::move(texture);
}

} // namespace engine
