/*
 * Colours an enemy's renderers by its health. While the object lives it listens for OnDefeated,
 * which paints the renderers in one go; UpdateVisual instead finds the colour of the current
 * health band and moves the renderers one step towards it on each call. White stands for "no band"
 * between BandColor and UpdateVisual, so a band whose colour is white has no effect.
 */
#include "game/enemies/EnemyHealthVisual.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "engine/data/TypeRegistry.h"
#include "engine/render/Renderer.h"
#include "game/enemies/EnemyHealth.h"

namespace game {

ENGINE_RECORD(HealthPercentToColor)
{
    type.Field("minMaxHealthPercent", &HealthPercentToColor::minMaxHealthPercent).Field("color", &HealthPercentToColor::color);
}

ENGINE_COMPONENT(EnemyHealthVisual)
{
    type.Field("health", &EnemyHealthVisual::health)
        .Field("percentToColor", &EnemyHealthVisual::percentToColor)
        .Field("defeatedColor", &EnemyHealthVisual::defeatedColor)
        .Field("renderers", &EnemyHealthVisual::renderers);
}

namespace {

constexpr float kTintRate = 20.0f;
constexpr float kSameColour = 1e-10f;

float SquaredDistance(const engine::Color& a, const engine::Color& b)
{
    const glm::vec4 d{a.r - b.r, a.g - b.g, a.b - b.b, a.a - b.a};
    return glm::dot(d, d);
}

} // namespace

void EnemyHealthVisual::Start()
{
    if (EnemyHealth* watched = health.Get())
        watched->OnDefeated.Add(this, &EnemyHealthVisual::ShowDefeated);
}

void EnemyHealthVisual::OnDestroy()
{
    if (EnemyHealth* watched = health.Get())
        watched->OnDefeated.Remove(this, &EnemyHealthVisual::ShowDefeated);
}

// Through each renderer's colour override rather than its own material copies: a defeat then costs
// no allocation, and the shared materials other enemies draw stay as they are.
void EnemyHealthVisual::ShowDefeated()
{
    for (const engine::Ref<engine::Renderer>& ref : renderers) {
        engine::Renderer* renderer = ref.Get();
        if (renderer == nullptr)
            continue;
        engine::ColorOverride& tint = renderer->OverrideColors();
        tint.Replace(defeatedColor);
        tint.shadow = defeatedColor;
        tint.highlight = engine::Color::white;
        tint.hideMainTexture = true;
    }
}

engine::Color EnemyHealthVisual::BandColor() const
{
    const EnemyHealth* watched = health.Get();
    // Health 1 of maxHealth 4 gives 25. At 0 health a band starting at 0 or above does not match,
    // so UpdateVisual leaves the defeat colours alone.
    const float percent = watched != nullptr ? watched->CurrentHealth() / watched->MaxHealth() * 100.0f : 0.0f;
    engine::Color target = engine::Color::white;
    // The last matching band wins where bands overlap. With bands 0..50 and 50..100, exactly 50
    // matches neither and stays white.
    for (const HealthPercentToColor& band : percentToColor)
        if (band.minMaxHealthPercent.x < percent && percent < band.minMaxHealthPercent.y)
            target = band.color;
    return target;
}

void EnemyHealthVisual::UpdateVisual()
{
    const engine::Color target = BandColor();
    if (target == engine::Color::white)
        return;
    engine::Renderer* first = renderers.empty() ? nullptr : renderers.front().Get();
    // The first renderer stands for the whole list, since they are all stepped together.
    if (first != nullptr && first->materialCount() > 0 && SquaredDistance(first->DrawColor(0), target) < kSameColour)
        return;
    // A 0.02 s frame gives a step of 0.4; from 0.05 s upwards the clamp holds it at 1, so a long
    // frame cannot overshoot the target.
    const float step = std::clamp(kTintRate * engine::Time::deltaTime(), 0.0f, 1.0f);
    for (const engine::Ref<engine::Renderer>& ref : renderers)
        if (engine::Renderer* renderer = ref.Get())
            renderer->OverrideColors().LeanTowards(target, step);
}

} // namespace game
