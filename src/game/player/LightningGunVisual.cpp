/*
 * Switches the two bolts on and off, edits the points of the dynamic one and, if asked, dims the
 * sun. Each SetEffectEnabled(true) moves the light by a single flicker step, so the flicker lasts
 * only as long as the calls repeat; the call with false has UsefulMethods reset the intensity. A
 * bolt or light that is not set is skipped.
 */
#include "game/player/LightningGunVisual.h"

#include <algorithm>

#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/data/TypeRegistry.h"
#include "engine/render/Light.h"
#include "engine/render/LightningBoltPath.h"
#include "engine/scene/GameObject.h"
#include "game/frame/UsefulMethods.h"

namespace game {

ENGINE_COMPONENT(LightningGunVisual)
{
    type.Field("staticLightning", &LightningGunVisual::staticLightning)
        .Field("dynamicLightning", &LightningGunVisual::dynamicLightning)
        .Field("blinkingLight", &LightningGunVisual::blinkingLight);
}

namespace {
constexpr float kDarkestFlicker = 0.1f;
constexpr float kBrightestFlicker = 0.5f;
constexpr float kFlickerRate = 20.0f;
// The bolt never grows past this many inner points.
constexpr int kMaxInsertIndex = 100;
} // namespace

void LightningGunVisual::Awake() { sun = engine::Ref<engine::Light>(engine::Light::Sun()); }

void LightningGunVisual::SetEffectEnabled(bool value)
{
    if (engine::GameObject* bolt = staticLightning.Get())
        bolt->SetActive(value);
    if (engine::LightningBoltPath* path = dynamicLightning.Get())
        path->SetEnabled(value);
    if (!blinkingLight)
        return;
    engine::Light* light = sun.Get();
    if (light == nullptr)
        return;
    if (value) {
        Flicker(*light);
    } else if (UsefulMethods* methods = UsefulMethods::Instance()) {
        methods->ResetSunIntensity(*light);
    }
}

void LightningGunVisual::Flicker(engine::Light& light)
{
    const float goal = engine::Random::Range(kDarkestFlicker, kBrightestFlicker);
    // At 0.02 s a frame t is 0.4, so an intensity of 1.0 with a goal of 0.5 becomes 0.8. The clamp
    // keeps frames longer than 0.05 s from passing the goal.
    const float t = std::clamp(engine::Time::deltaTime() * kFlickerRate, 0.0f, 1.0f);
    light.SetIntensity(light.intensity() + (goal - light.intensity()) * t);
}

void LightningGunVisual::InsertIntoPath(engine::Transform& point)
{
    engine::LightningBoltPath* path = dynamicLightning.Get();
    if (path == nullptr)
        return;
    // With 3 points the index is 2, so the new point takes the place of the last, which moves to
    // 3. An empty path gives index 0.
    path->Insert(std::min(std::max(path->count() - 1, 0), kMaxInsertIndex), point);
}

void LightningGunVisual::ClearPath()
{
    if (engine::LightningBoltPath* path = dynamicLightning.Get())
        path->ClearToLast();
}

} // namespace game
