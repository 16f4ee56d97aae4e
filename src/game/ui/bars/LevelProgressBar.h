#pragma once

#include "engine/core/Ref.h"
#include "game/ui/bars/SceneLineProgressBar.h"

namespace engine {
class Text;
}

namespace game {

class Observer;

// The bar of defeated enemies on a regular level, with the level number beside it; hidden when
// the level ends, and in an arena, where the wave bar counts.
class LevelProgressBar : public SceneLineProgressBar<LevelProgressBar> {
public:
    // Data
    engine::Ref<engine::Text> levelNumber;

    // Enemies defeated on this level while a bar was shown; reset when a bar is created.
    static inline int defeatedEnemiesCount = 0;

    void IncreaseProgress();
    // Range 0 … enemiesCount, current 0. At start the bar takes the level's own enemies this way
    // unless it was given a range before.
    void InitializeProgress(int enemiesCount);

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    void Hide();

    engine::Ref<Observer> hub_;
    bool rangeGiven_ = false;
};

} // namespace game
