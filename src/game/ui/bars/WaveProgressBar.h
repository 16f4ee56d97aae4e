#pragma once

#include "engine/core/Ref.h"
#include "game/ui/bars/SceneLineProgressBar.h"

namespace engine {
class GameObject;
class Text;
} // namespace engine

namespace game {

class ControlPoint;
class IWaveSource;
class Observer;

// The arena's bar of living enemies of the wave in play, with the wave number; it gives way to
// the boss bar when the arena's boss appears. Shown only while the level is played, and only in a
// scene with a wave spawner.
class WaveProgressBar : public SceneLineProgressBar<WaveProgressBar> {
public:
    // Data
    engine::Ref<engine::Text> waveNumberText;
    engine::Ref<engine::GameObject> bossHPBar;

    // The arena point: the first control point of the scene, found at creation.
    engine::Ref<ControlPoint> controlPoint;

    // Range 0 … n, current n, with n the enemies of the arena point.
    void InitBar();
    // Current: the enemies of the arena point still alive.
    void UpdateBar();

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void ShowWaveNumber(ControlPoint& point);
    void Show();
    void Hide();
    void GiveWayToBoss();

    engine::Ref<Observer> hub_;
    engine::Ref<IWaveSource> waves_;
    bool followsDefeats_ = false;
};

} // namespace game
