/*
 * Drives the shared line bar downwards from the enemies gathered at a control point. Awake finds
 * the wave source and the point and subscribes; the player entering the point sets a full range,
 * and each defeat recounts who is alive and moves the bar. The start of the game shows the bar,
 * and a win, a loss or the boss hides it. Subscriptions last from Awake to OnDestroy, except that
 * the defeat event is dropped when the boss comes.
 */
#include "game/ui/bars/WaveProgressBar.h"

#include <string>

#include "engine/data/TypeRegistry.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Objects.h"
#include "engine/ui/Text.h"
#include "game/enemies/IWaveSource.h"
#include "game/frame/Observer.h"
#include "game/player/ControlPoint.h"
#include "game/player/IRouteEnemy.h"

namespace game {

ENGINE_COMPONENT(WaveProgressBar)
{
    type.Base<LineProgressBar>().Field("waveNumberText", &WaveProgressBar::waveNumberText).Field("bossHPBar", &WaveProgressBar::bossHPBar);
}

void WaveProgressBar::Awake()
{
    if (engine::Text* text = waveNumberText.Get())
        text->SetText("1");
    // Done before the first return, so the bar is hidden in a scene without a wave source too.
    Hide();
    // The level screen is shared by every kind of level: without a spawner this is no arena,
    // and the bar stays hidden and listens to nothing.
    waves_ = engine::FindObjectOfType<IWaveSource>();
    IWaveSource* waves = waves_.Get();
    if (waves == nullptr)
        return;
    waves->OnBossSpawned().Add(this, &WaveProgressBar::GiveWayToBoss);
    controlPoint = engine::FindObjectOfType<ControlPoint>();
    if (ControlPoint* point = controlPoint.Get())
        point->OnPlayerEntered().Add(this, &WaveProgressBar::InitBar);
    else
        engine::Log::Error("WaveProgressBar '{}' finds no control point in the arena; it shows nothing", gameObject().name());
    hub_ = Observer::Instance();
    if (Observer* hub = hub_.Get()) {
        hub->OnEnemyDefeated.Add(this, &WaveProgressBar::UpdateBar);
        hub->OnPointPassed.Add(this, &WaveProgressBar::ShowWaveNumber);
        // The object is inactive when this event has to show it, so the subscription must not
        // depend on the bar being enabled.
        hub->OnStartGame.Add(this, &WaveProgressBar::Show);
        hub->OnWinLevel.Add(this, &WaveProgressBar::Hide);
        hub->OnLoseLevel.Add(this, &WaveProgressBar::Hide);
        followsDefeats_ = true;
    }
}

void WaveProgressBar::OnDestroy()
{
    if (ControlPoint* point = controlPoint.Get())
        point->OnPlayerEntered().Remove(this, &WaveProgressBar::InitBar);
    if (Observer* hub = hub_.Get()) {
        // False once the boss has come, as the handler was removed then.
        if (followsDefeats_)
            hub->OnEnemyDefeated.Remove(this, &WaveProgressBar::UpdateBar);
        hub->OnPointPassed.Remove(this, &WaveProgressBar::ShowWaveNumber);
        hub->OnStartGame.Remove(this, &WaveProgressBar::Show);
        hub->OnWinLevel.Remove(this, &WaveProgressBar::Hide);
        hub->OnLoseLevel.Remove(this, &WaveProgressBar::Hide);
    }
    if (IWaveSource* waves = waves_.Get())
        waves->OnBossSpawned().Remove(this, &WaveProgressBar::GiveWayToBoss);
}

void WaveProgressBar::InitBar()
{
    const ControlPoint* point = controlPoint.Get();
    // The player reaches the arena before its first wave: there is nothing to count yet, and each
    // wave's attack enters the point again with its enemies.
    if (point == nullptr || point->AllEnemies().empty())
        return;
    const auto enemies = static_cast<float>(point->AllEnemies().size());
    // Starting at the maximum marks the bar as counting down, so it ends at 0 alive. With 8
    // enemies it starts at 8 / 8, and 3 left gives 0.375. Initializing again for the next wave
    // clears the finished flag, so that wave can report its own end.
    Initialize({0.0f, enemies, enemies});
}

void WaveProgressBar::UpdateBar()
{
    const ControlPoint* point = controlPoint.Get();
    if (point == nullptr)
        return;
    // Counted afresh on each defeat instead of lowered by one, so the value follows the enemies'
    // own state; an empty reference counts as dead.
    int alive = 0;
    for (const engine::Ref<IRouteEnemy>& ref : point->AllEnemies())
        if (const IRouteEnemy* enemy = ref.Get(); enemy != nullptr && enemy->IsAlive())
            ++alive;
    UpdateCurrentProgress({static_cast<float>(alive)});
}

void WaveProgressBar::ShowWaveNumber(ControlPoint& /*point*/)
{
    engine::Text* text = waveNumberText.Get();
    if (const IWaveSource* waves = waves_.Get(); text != nullptr && waves != nullptr)
        text->SetText(std::to_string(waves->CurrentWaveIndex()));
}

void WaveProgressBar::Show() { gameObject().SetActive(true); }

void WaveProgressBar::Hide() { gameObject().SetActive(false); }

void WaveProgressBar::GiveWayToBoss()
{
    if (Observer* hub = hub_.Get(); hub != nullptr && followsDefeats_)
        hub->OnEnemyDefeated.Remove(this, &WaveProgressBar::UpdateBar);
    // Tells OnDestroy, and a repeated boss event, that the defeat handler is already gone.
    followsDefeats_ = false;
    if (engine::GameObject* boss = bossHPBar.Get())
        boss->SetActive(true);
    Hide();
}

} // namespace game
