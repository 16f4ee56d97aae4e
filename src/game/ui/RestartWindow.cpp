/*
 * Opens on a lost level and turns a press of its button into a restart request. Awake connects
 * both the button and OnLoseLevel, and OnDestroy disconnects them, so the window listens for its
 * whole life, enabled or not. Restart only raises OnRestartScene; the reload itself is left to
 * whoever handles that event.
 */
#include "game/ui/RestartWindow.h"

#include "engine/core/Log.h"
#include "engine/data/TypeRegistry.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "game/ads/ADManager.h"
#include "game/frame/Observer.h"

namespace game {

ENGINE_COMPONENT(RestartWindow) { type.Base<WindowBase>().Field("restartButton", &RestartWindow::restartButton); }

void RestartWindow::Awake()
{
    WindowBase::Awake();
    if (engine::Button* button = restartButton.Get())
        button->onClick().Add(this, &RestartWindow::Restart);
    else
        engine::Log::Error("RestartWindow on '{}' has no restartButton; a lost level cannot be restarted from it", gameObject().name());
    hub_ = Observer::Instance();
    if (Observer* hub = hub_.Get())
        hub->OnLoseLevel.Add(this, &RestartWindow::Show);
}

void RestartWindow::OnDestroy()
{
    if (Observer* hub = hub_.Get())
        hub->OnLoseLevel.Remove(this, &RestartWindow::Show);
    if (engine::Button* button = restartButton.Get())
        button->onClick().Remove(this, &RestartWindow::Restart);
}

void RestartWindow::Show() { OpenContainer(); }

void RestartWindow::Hide() { CloseContainer(); }

void RestartWindow::Restart()
{
    if (restartRequested_)
        return;
    // Set before the ad and the event, so a press that arrives while either call is running is
    // already turned away. Nothing in this class clears it again.
    restartRequested_ = true;
    // Whether an interstitial actually shows is the ad manager's decision; the restart does not
    // wait for it.
    if (ADManager* ads = ADManager::Instance())
        ads->ShowInterstitialAd();
    if (Observer* hub = hub_.Get())
        hub->OnRestartScene.Raise();
}

} // namespace game
