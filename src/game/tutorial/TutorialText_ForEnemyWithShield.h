#pragma once

#include "game/tutorial/TutorialHint.h"

namespace game {

// The shield text: shown when the level starts, it tells the player that a shield stops one
// element, and goes with the next defeated enemy.
class TutorialText_ForEnemyWithShield : public TutorialHint {
protected:
    void Awake() override;

private:
    void ShowUntilNextDefeat();

    bool waitsForDefeat_ = false;
};

} // namespace game
