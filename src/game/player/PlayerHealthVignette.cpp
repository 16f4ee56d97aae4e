/*
 * Turns two hub events into the alpha of one image: a hit sets it outright, a refill step scales
 * down what is left. Handlers are added on enable and removed on disable, so a disabled vignette
 * no longer reacts to either.
 */
#include "game/player/PlayerHealthVignette.h"

#include <algorithm>

#include "engine/data/TypeRegistry.h"
#include "engine/ui/Image.h"
#include "game/frame/Observer.h"

namespace game {

ENGINE_COMPONENT(PlayerHealthVignette) { type.Field("vignette", &PlayerHealthVignette::vignette); }

void PlayerHealthVignette::OnEnable()
{
    hub_ = Observer::Instance();
    if (Observer* hub = hub_.Get()) {
        hub->OnPlayerDamaged.Add(this, &PlayerHealthVignette::ShowHurt);
        hub->OnPlayerRecovering.Add(this, &PlayerHealthVignette::FadeWithRefill);
    }
}

void PlayerHealthVignette::OnDisable()
{
    // The hub may be gone first when the scene closes; its handlers went with it.
    if (Observer* hub = hub_.Get()) {
        hub->OnPlayerDamaged.Remove(this, &PlayerHealthVignette::ShowHurt);
        hub->OnPlayerRecovering.Remove(this, &PlayerHealthVignette::FadeWithRefill);
    }
}

void PlayerHealthVignette::ShowHurt(float hurt)
{
    engine::Image* image = vignette.Get();
    if (image == nullptr)
        return;
    engine::Color color = image->color();
    color.a = hurt;
    image->SetColor(color);
}

void PlayerHealthVignette::FadeWithRefill(float refill)
{
    engine::Image* image = vignette.Get();
    if (image == nullptr)
        return;
    engine::Color color = image->color();
    // The health refills by the same formula: an alpha of 0.5 at progress 0.5 drops to 0.25, and
    // progress 1 brings it to 0. The clamp matters because progress can pass 1 on the last step.
    color.a += std::clamp(refill, 0.0f, 1.0f) * (0.0f - color.a);
    image->SetColor(color);
}

} // namespace game
