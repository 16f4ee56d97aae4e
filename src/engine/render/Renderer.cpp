/*
 * Resolves which material each slot is drawn with and keeps two parallel lists in step: the shared
 * references and the renderer's own copies. Reads go through Shared(), which prefers a copy;
 * requests for a changeable material go through InstanceOf(), which makes one. The setters replace
 * shared references and drop the copies that would hide them.
 */
#include "engine/render/Renderer.h"

#include "engine/core/Log.h"
#include "engine/core/TypeName.h"
#include "engine/data/TypeRegistry.h"

namespace engine {

struct RendererFields {
    // Only the shared slots are described; own copies and the colour override are runtime state.
    static void Describe(TypeBuilder<Renderer>& type) { type.Field("materials", &Renderer::slots_); }
};

ENGINE_COMPONENT(Renderer) { RendererFields::Describe(type); }

void Renderer::Awake()
{
    // Gives each loaded slot an empty instance entry. Subclasses that override Awake must call
    // this one, as TrailRenderer does.
    instances_.resize(slots_.size());
    for (int slot = 0; slot < materialCount(); ++slot)
        CheckMaterial(slot, slots_[static_cast<std::size_t>(slot)].Get());
}

void Renderer::CheckMaterial(int slot, const Material* material) const
{
    if (material == nullptr)
        Log::Error("{} on '{}': material slot {} names no material; drawing it with the default material", ShortTypeName(typeid(*this)), name(), slot);
    else if (!material->hasShader())
        Log::Error("{} on '{}': material '{}' in slot {} has no shader; drawing it with {}", ShortTypeName(typeid(*this)), name(), material->name(), slot,
                   Material::kFallbackShader);
}

Material* Renderer::Shared(int slot) const
{
    // A negative slot turns into a huge index here, fails both bounds tests and ends at the
    // default material.
    const auto index = static_cast<std::size_t>(slot);
    if (index < instances_.size() && instances_[index])
        return instances_[index].get();
    Material* shared = index < slots_.size() ? slots_[index].Get() : nullptr;
    return shared != nullptr ? shared : &Material::Default();
}

Material& Renderer::InstanceOf(int slot)
{
    const auto index = static_cast<std::size_t>(slot);
    // Asking for a slot past the end creates it: on a renderer with no slots, material() leaves
    // one unnamed slot holding a copy of the default material, and materialCount() goes from 0 to
    // 1.
    if (slots_.size() <= index)
        slots_.resize(index + 1);
    if (instances_.size() < slots_.size())
        instances_.resize(slots_.size());
    // The entry is still null here, so Shared() yields the shared or default material to copy,
    // never an earlier instance.
    if (!instances_[index])
        instances_[index] = Shared(slot)->Clone();
    return *instances_[index];
}

Material* Renderer::sharedMaterial() const { return Shared(0); }

Material& Renderer::material() { return InstanceOf(0); }

// Empty when there are no slots, although sharedMaterial() still gives the default material then.
std::vector<Material*> Renderer::sharedMaterials() const
{
    std::vector<Material*> all;
    for (int slot = 0; slot < materialCount(); ++slot)
        all.push_back(Shared(slot));
    return all;
}

std::vector<Material*> Renderer::materials()
{
    std::vector<Material*> all;
    for (int slot = 0; slot < materialCount(); ++slot)
        all.push_back(&InstanceOf(slot));
    return all;
}

void Renderer::SetSharedMaterial(Material* material)
{
    if (slots_.empty())
        slots_.resize(1);
    instances_.resize(slots_.size());
    CheckMaterial(0, material);
    slots_[0] = AssetRef<Material>{material, material != nullptr ? material->assetPath() : std::string()};
    // Without this reset the old copy would go on hiding the new material, since Shared() looks at
    // instances first.
    instances_[0].reset();
}

void Renderer::SetSharedMaterials(const std::vector<Material*>& materials)
{
    slots_.clear();
    instances_.clear();
    for (Material* material : materials) {
        // The size before the push is the index of the slot being filled, so the third material is
        // reported as slot 2.
        CheckMaterial(static_cast<int>(slots_.size()), material);
        slots_.push_back(AssetRef<Material>{material, material != nullptr ? material->assetPath() : std::string()});
    }
    instances_.resize(slots_.size());
}

const Material& Renderer::DrawMaterial(int slot) const { return *Shared(slot); }

ColorOverride& Renderer::OverrideColors()
{
    if (!override_)
        override_.emplace();
    return *override_;
}

Color Renderer::DrawColor(int slot) const
{
    // The override is applied to a copied colour, so the shared material stays unchanged for other
    // renderers.
    const Color own = Shared(slot)->color();
    return override_ ? override_->MainColor(own) : own;
}

} // namespace engine
