/*
 * Shows a text when the game starts and hides it at the first defeat after that or when the level
 * is lost; a win stores it as shown.
 */
#include "game/tutorial/TutorialText_ForEnemyWithShield.h"

#include "engine/data/TypeRegistry.h"
#include "game/frame/Observer.h"

namespace game {

ENGINE_COMPONENT(TutorialText_ForEnemyWithShield) {}

void TutorialText_ForEnemyWithShield::Awake()
{
    TutorialHint::Awake();
    if (CanShow()) {
        Observer& hub = *Hub();
        hub.OnStartGame.Add([this] { ShowUntilNextDefeat(); }, this);
        hub.OnEnemyDefeated.Add(
            [this] {
                // Defeats before the start, and those after the first one, find the flag false and
                // change nothing.
                if (!waitsForDefeat_)
                    return;
                waitsForDefeat_ = false;
                Hide();
            },
            this);
        hub.OnWinLevel.Add([this] { MarkShown(); }, this);
        hub.OnLoseLevel.Add([this] { Hide(); }, this);
    }
    Hide();
}

void TutorialText_ForEnemyWithShield::ShowUntilNextDefeat()
{
    Show();
    waitsForDefeat_ = true;
}

} // namespace game
