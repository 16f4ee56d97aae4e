/*
 * Gives hints their shared permission check, visibility and one-time result; derived hints call
 * this Awake first and then test CanShow before using the hub.
 */
#include "game/tutorial/TutorialHint.h"

#include "engine/scene/GameObject.h"
#include "game/frame/Observer.h"
#include "game/tutorial/TutorialsActivityStatus.h"
#include "platform/Services.h"

namespace game {

void TutorialHint::Awake()
{
    hub_ = Observer::Instance();
    canShow_ = hub_.Get() != nullptr && TutorialsActivityStatus::CanShowTutorial(Name());
}

bool TutorialHint::IsShown() const { return gameObject().activeSelf(); }

const std::string& TutorialHint::Name() const { return gameObject().name(); }

void TutorialHint::MarkShown() const { TutorialsActivityStatus::SetTutorialShown(Name()); }

void TutorialHint::SendResult(const char* passedEvent, int attacksCount)
{
    if (eventSend)
        return;
    // Set before the count is tested, so a first call with 0 attacks uses up the report and a
    // later call with 3 sends nothing.
    eventSend = true;
    if (attacksCount > 0)
        platform::Services::Analytics().DesignEvent(passedEvent);
}

void TutorialHint::Show() { gameObject().SetActive(true); }

void TutorialHint::Hide() { gameObject().SetActive(false); }

} // namespace game
