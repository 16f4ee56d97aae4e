/*
 * Matches the ignored gun against a list of entries, showing the material of a match and
 * destroying the component it names. SetIgnoredGun changes the material at once but destroys
 * nothing. The destruction happens in ApplyShield, which the sequence begun in Start calls after a
 * short wait.
 */
#include "game/enemies/Shield.h"

#include "engine/core/Log.h"
#include "engine/data/TypeRegistry.h"
#include "engine/render/Renderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Objects.h"

namespace game {

ENGINE_COMPONENT(Shield)
{
    type.Field("ignoredGun", &Shield::ignoredGun)
        .Field("renderer", &Shield::renderer)
        .Field("ignoreComponents", &Shield::ignoreComponents);
}

namespace {
constexpr float kApplyDelay = 0.1f;
} // namespace

void Shield::SetIgnoredGun(GunType gun)
{
    ignoredGun = gun;
    UpdateMaterial();
}

void Shield::Start() { StartSequence(ApplyAfterStart()); }

engine::Sequence Shield::ApplyAfterStart()
{
    // The gun is read after the wait, so a choice made within these 0.1 s still decides which
    // parts go. A later SetIgnoredGun changes only the look.
    co_await engine::Wait::Seconds(kApplyDelay);
    UpdateMaterial();
    ApplyShield();
}

void Shield::UpdateMaterial()
{
    // The last matching entry wins.
    for (const IgnoreComponents& entry : ignoreComponents)
        if (entry.ifIgnoredGun == ignoredGun)
            TakeMaterialOf(entry);
}

void Shield::ApplyShield()
{
    for (const IgnoreComponents& entry : ignoreComponents) {
        if (entry.ifIgnoredGun != ignoredGun)
            continue;
        TakeMaterialOf(entry);
        if (engine::Component* part = entry.destroyComponent.Get())
            engine::Destroy(part);
    }
}

void Shield::TakeMaterialOf(const IgnoreComponents& entry)
{
    engine::Renderer* shieldRenderer = renderer.Get();
    if (shieldRenderer == nullptr) {
        engine::Log::Warning("Shield on '{}' has no renderer: its material cannot show", gameObject().name());
        // Leaves only this helper, so ApplyShield still destroys the entry's component when there
        // is no renderer.
        return;
    }
    // An entry without a material keeps the one already shown, which may come from an earlier
    // matching entry.
    if (entry.ignoreMaterial)
        shieldRenderer->SetSharedMaterial(entry.ignoreMaterial.Get());
}

} // namespace game
