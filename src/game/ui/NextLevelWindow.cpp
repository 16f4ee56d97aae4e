/*
 * Closes the chain of windows after a win. The button leads to Hide, which closes the container
 * and then either shows nextWindow or raises OnLoadNextScene.
 */
#include "game/ui/NextLevelWindow.h"

#include "engine/core/Log.h"
#include "engine/data/TypeRegistry.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "game/frame/Observer.h"

namespace game {

ENGINE_COMPONENT(NextLevelWindow) { type.Base<WindowBase>().Field("nextButton", &NextLevelWindow::nextButton).Field("nextWindow", &NextLevelWindow::nextWindow); }

void NextLevelWindow::Awake()
{
    WindowBase::Awake();
    hub_ = Observer::Instance();
    if (engine::Button* button = nextButton.Get())
        button->onClick().Add(this, &NextLevelWindow::Hide);
}

void NextLevelWindow::OnDestroy()
{
    if (engine::Button* button = nextButton.Get())
        button->onClick().Remove(this, &NextLevelWindow::Hide);
}

void NextLevelWindow::Show()
{
    OpenContainer();
    if (!nextButton) {
        engine::Log::Error("NextLevelWindow on '{}' has no nextButton; it goes on by itself", gameObject().name());
        // With no button to press, the player would be stuck in this window, so it moves on at
        // once.
        Hide();
    }
}

void NextLevelWindow::Hide()
{
    CloseContainer();
    // Hide can be called repeatedly; only the call that obtains the hand-over goes further, which
    // keeps the next scene from being requested twice.
    if (!TakeHandOver())
        return;
    // A nextWindow that points back at this window counts as none, otherwise hiding would just
    // open it again.
    if (WindowBase* next = nextWindow.Get(); next != nullptr && next != this) {
        next->Show();
        return;
    }
    if (Observer* hub = hub_.Get())
        hub->OnLoadNextScene.Raise();
}

} // namespace game
