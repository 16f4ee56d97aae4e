/*
 * Counts defeated enemies on a level and feeds the count to the shared line bar as its value.
 * Awake resets the count and subscribes to the hub; Start then either hides the bar, when the
 * scene has a wave source, or sets the range from the level's enemy list. Each defeat adds one and
 * moves the bar while it is shown.
 */
#include "game/ui/bars/LevelProgressBar.h"

#include <string>

#include "engine/data/TypeRegistry.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Objects.h"
#include "engine/ui/Text.h"
#include "game/enemies/IWaveSource.h"
#include "game/frame/Observer.h"
#include "game/progression/PlayerProgress.h"

namespace game {

ENGINE_COMPONENT(LevelProgressBar) { type.Base<LineProgressBar>().Field("levelNumber", &LevelProgressBar::levelNumber); }

void LevelProgressBar::Awake()
{
    // The count is static and outlives the bar, so a new bar must clear what the last one left.
    defeatedEnemiesCount = 0;
    if (engine::Text* text = levelNumber.Get())
        text->SetText(std::to_string(PlayerProgress::CurrentUILevel()));
    hub_ = Observer::Instance();
    if (Observer* hub = hub_.Get()) {
        hub->OnEnemyDefeated.Add(this, &LevelProgressBar::IncreaseProgress);
        hub->OnWinLevel.Add(this, &LevelProgressBar::Hide);
        hub->OnLoseLevel.Add(this, &LevelProgressBar::Hide);
    }
}

void LevelProgressBar::Start()
{
    // An arena counts its waves on the wave bar instead.
    if (engine::FindObjectOfType<IWaveSource>() != nullptr) {
        Hide();
        return;
    }
    // The level's enemies are counted at start; nothing else gives this bar its range.
    if (!rangeGiven_)
        InitializeProgress(static_cast<int>(PlayerProgress::GetCurrentLevelEnemies().size()));
}

void LevelProgressBar::OnDestroy()
{
    if (Observer* hub = hub_.Get()) {
        hub->OnEnemyDefeated.Remove(this, &LevelProgressBar::IncreaseProgress);
        hub->OnWinLevel.Remove(this, &LevelProgressBar::Hide);
        hub->OnLoseLevel.Remove(this, &LevelProgressBar::Hide);
    }
}

void LevelProgressBar::IncreaseProgress()
{
    // Once hidden, the bar neither counts nor moves, though it stays subscribed until it is
    // destroyed.
    if (!gameObject().activeInHierarchy())
        return;
    defeatedEnemiesCount += 1;
    UpdateCurrentProgress({static_cast<float>(defeatedEnemiesCount)});
}

void LevelProgressBar::InitializeProgress(int enemiesCount)
{
    rangeGiven_ = true;
    // With 8 enemies, the third defeat gives a progress of 3 / 8 = 0.375.
    Initialize({0.0f, static_cast<float>(enemiesCount), 0.0f});
}

void LevelProgressBar::Hide() { gameObject().SetActive(false); }

} // namespace game
