/*
 * Dresses the hands in a gun's element. PlaceEffects recolours the parts that may change, then
 * moves each effect object under the hands' place of the same index and shows it; ReturnEffects
 * brings the objects back under this one, hidden. Only the effects are taken back: the colours
 * stay until the parts are recoloured.
 */
#include "game/player/HandsEffectsHolder.h"

#include "engine/core/Log.h"
#include "engine/data/TypeRegistry.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/scene/GameObject.h"

namespace game {

ENGINE_COMPONENT(HandsEffectsHolder)
{
    type.Field("powerMaterial", &HandsEffectsHolder::powerMaterial).Field("effects", &HandsEffectsHolder::effects);
}

void HandsEffectsHolder::Recolour(engine::Renderer& part) const
{
    engine::Material* power = powerMaterial.Get();
    if (power == nullptr)
        return;
    const engine::Material* shared = part.sharedMaterial();
    // Swapping the material would lose a part's texture, so a textured part is only tinted.
    if (shared == nullptr || !shared->hasMainTexture())
        part.SetSharedMaterial(power);
    else
        part.material().SetColor(power->color());
}

void HandsEffectsHolder::PlaceEffects(const std::vector<engine::Ref<engine::GameObject>>& effectsPlaces,
                                      const std::vector<engine::Ref<engine::Renderer>>& colorChangeable)
{
    // Reported once here, since Recolour returns silently for each part. The effects are still
    // placed.
    if (!powerMaterial)
        engine::Log::Error("HandsEffectsHolder on '{}' has no powerMaterial; the hands keep their colours", gameObject().name());
    for (const auto& part : colorChangeable)
        if (engine::Renderer* renderer = part.Get())
            Recolour(*renderer);
    // With three effects and two places, effects 0 and 1 are shown and effect 2 is reported and
    // skipped. Places beyond the last effect stay unused.
    for (std::size_t i = 0; i < effects.size(); ++i) {
        engine::GameObject* effect = effects[i].Get();
        engine::GameObject* place = i < effectsPlaces.size() ? effectsPlaces[i].Get() : nullptr;
        if (effect == nullptr)
            continue;
        if (place == nullptr) {
            engine::Log::Error("HandsEffectsHolder on '{}': the hands have no effect place {}; effect '{}' stays hidden",
                               gameObject().name(), i, effect->name());
            continue;
        }
        effect->transform().SetParent(&place->transform(), false);
        // Clears any offset or turn the effect had, so it sits exactly on its place.
        effect->transform().SetLocalPositionAndRotation({0.0f, 0.0f, 0.0f}, {1.0f, 0.0f, 0.0f, 0.0f});
        effect->SetActive(true);
    }
}

void HandsEffectsHolder::ReturnEffects()
{
    for (const auto& entry : effects) {
        if (engine::GameObject* effect = entry.Get()) {
            // The local position is left alone, as PlaceEffects sets it at the next placing.
            effect->transform().SetParent(&transform(), false);
            effect->SetActive(false);
        }
    }
}

} // namespace game
