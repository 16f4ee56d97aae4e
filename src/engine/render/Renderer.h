#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "engine/data/Assets.h"
#include "engine/render/ColorOverride.h"
#include "engine/render/Material.h"
#include "engine/scene/Component.h"

namespace engine {

// The base of everything drawn with materials. A renderer has an ordered list of material
// slots. Each slot draws either a shared material (an asset, used by every renderer that names
// it) or, once asked for with material()/materials(), the renderer's own copy of it, which
// changes this renderer only. Switching the component off hides what it draws.
//
// A slot with no material, or a material with no shader, is bad data: it is logged naming the
// object and drawn with Material::Default() / the fallback shader. A renderer with no slots
// draws with the default material.
//
// A renderer may also hold a colour override (ColorOverride), drawn over every slot: it changes
// this renderer only, without copying a material.
//
// Instantiating a renderer copies its shared materials, not its own instances nor its override.
class Renderer : public Component {
public:
    [[nodiscard]] int materialCount() const { return static_cast<int>(slots_.size()); }

    // Slot 0 as it is drawn: the own instance when one was made, else the shared material
    // (Material::Default() when there is none: do not change that one).
    [[nodiscard]] Material* sharedMaterial() const;
    // Slot 0's own instance, copied from the shared material on first use.
    [[nodiscard]] Material& material();
    [[nodiscard]] std::vector<Material*> sharedMaterials() const;
    // Every slot's own instance, made where missing.
    [[nodiscard]] std::vector<Material*> materials();

    // The renderer draws `material` itself in slot 0 (no copy); an own instance there is dropped.
    // Materials given here must outlive the renderer (assets live for the whole run).
    void SetSharedMaterial(Material* material);
    // The same as SetSharedMaterial: "setting a renderer's material".
    void SetMaterial(Material* material) { SetSharedMaterial(material); }
    // Replaces every slot; own instances are dropped.
    void SetSharedMaterials(const std::vector<Material*>& materials);

    // What the front end draws slot `slot` with: never null. The override, when there is one,
    // goes over it.
    [[nodiscard]] const Material& DrawMaterial(int slot) const;

    // Null while the renderer has no override.
    [[nodiscard]] const ColorOverride* colorOverride() const { return override_ ? &*override_ : nullptr; }
    // The override, made on first use with no effect yet.
    ColorOverride& OverrideColors();
    void ClearColorOverride() { override_.reset(); }
    // The main colour slot `slot` is drawn with: its material's, under the override.
    [[nodiscard]] Color DrawColor(int slot) const;

protected:
    Renderer() = default;
    void Awake() override;

private:
    friend struct RendererFields;

    [[nodiscard]] Material* Shared(int slot) const;
    Material& InstanceOf(int slot);
    void CheckMaterial(int slot, const Material* material) const;

    std::vector<AssetRef<Material>> slots_;
    std::vector<std::unique_ptr<Material>> instances_; // parallel to slots_, null while shared
    std::optional<ColorOverride> override_;
};

} // namespace engine
