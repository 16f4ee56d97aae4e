/*
 * Shows a list of effect objects and hides them again after a fixed wait.
 */
#include "game/bosses/LightningHolder.h"

#include "engine/data/TypeRegistry.h"
#include "engine/scene/GameObject.h"
#include "engine/sequence/Sequence.h"

namespace game {

ENGINE_COMPONENT(LightningHolder) { type.Field("effects", &LightningHolder::effects); }

void LightningHolder::LightUp()
{
    ShowEffects(true);
    // The wait runs on this component, not on the robot, which hides itself right after calling
    // LightUp.
    StartSequence(HideLater());
}

engine::Sequence LightningHolder::HideLater()
{
    co_await engine::Wait::Seconds(kShowSeconds);
    ShowEffects(false);
}

void LightningHolder::ShowEffects(bool show)
{
    for (const auto& entry : effects)
        if (engine::GameObject* effect = entry.Get())
            effect->SetActive(show);
}

} // namespace game
