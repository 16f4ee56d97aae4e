/*
 * Turns a press of the button on its own object into OnStartGame on the hub, and hides that object
 * in answer to the same event. The press does not hide it directly.
 */
#include "game/ui/StartButton.h"

#include "engine/core/Log.h"
#include "engine/data/TypeRegistry.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "game/frame/Observer.h"

namespace game {

ENGINE_COMPONENT(StartButton) {}

void StartButton::Awake()
{
    hub_ = Observer::Instance();
    if (Observer* hub = hub_.Get())
        hub->OnStartGame.Add(this, &StartButton::HideOnStart);
    button_ = GetComponent<engine::Button>();
    if (engine::Button* button = button_.Get())
        button->onClick().Add(this, &StartButton::StartGame);
    else
        engine::Log::Error("StartButton on '{}' has no Button on its object; the level can only be started another way", gameObject().name());
}

void StartButton::OnDestroy()
{
    // Uses the references stored in Awake, so the handlers come off the same button and hub they
    // were added to.
    if (engine::Button* button = button_.Get())
        button->onClick().Remove(this, &StartButton::StartGame);
    if (Observer* hub = hub_.Get())
        hub->OnStartGame.Remove(this, &StartButton::HideOnStart);
}

void StartButton::StartGame()
{
    if (Observer* hub = hub_.Get())
        hub->OnStartGame.Raise();
}

void StartButton::HideOnStart() { gameObject().SetActive(false); }

} // namespace game
