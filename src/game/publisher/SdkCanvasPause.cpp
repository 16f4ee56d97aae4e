/*
 * Switches a canvas's raycaster off when the hub reports a pause and on again when it reports a
 * resume. The canvas itself stays active and only stops taking touches.
 */
#include "game/publisher/SdkCanvasPause.h"

#include "engine/data/TypeRegistry.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"
#include "game/frame/Observer.h"

namespace game {

ENGINE_COMPONENT(SdkCanvasPause) { type.Field("graphicRaycaster", &SdkCanvasPause::graphicRaycaster); }

void SdkCanvasPause::Awake()
{
    // Without one named in the data, the raycaster of the canvas it sits in.
    if (graphicRaycaster.Get() == nullptr)
        graphicRaycaster = gameObject().GetComponentInParent<engine::GraphicRaycaster>();
    Observer* hub = Observer::Instance();
    // Remembered so that OnDestroy removes the listeners from the hub they were added to, if it
    // still exists.
    hub_ = hub;
    if (hub == nullptr)
        return;
    hub->OnGamePaused.Add(this, &SdkCanvasPause::OnGamePaused);
    hub->OnGameResumed.Add(this, &SdkCanvasPause::OnGameResumed);
}

void SdkCanvasPause::OnDestroy()
{
    Observer* hub = hub_.Get();
    if (hub == nullptr)
        return;
    hub->OnGameResumed.Remove(this, &SdkCanvasPause::OnGameResumed);
    hub->OnGamePaused.Remove(this, &SdkCanvasPause::OnGamePaused);
}

void SdkCanvasPause::OnGamePaused() { SetTouchable(false); }

void SdkCanvasPause::OnGameResumed() { SetTouchable(true); }

// Resuming enables the raycaster whatever its state was before the pause. Without a raycaster
// nothing happens.
void SdkCanvasPause::SetTouchable(bool touchable)
{
    if (engine::GraphicRaycaster* raycaster = graphicRaycaster.Get())
        raycaster->SetEnabled(touchable);
}

} // namespace game
