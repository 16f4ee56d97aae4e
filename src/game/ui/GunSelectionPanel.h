#pragma once

#include <vector>

#include "engine/core/Ref.h"
#include "engine/scene/Behaviour.h"
#include "game/GameTypes.h"

namespace engine {
class GameObject;
}

namespace game {

class ControlPoint;
class GunButton;
class GunButtonsHolder;
class Observer;
class WaveSpawner;

// The gun offer of arena (wave) levels: at the start and after every second wave the game
// nearly stands still and a few random guns are offered; the pick holds for the rest of the
// arena (the spawner restores the earlier selection when it goes). Once the boss wave has begun
// nothing is offered, so the boss's defeat ends the level. Outside wave levels the panel stays
// hidden.
class GunSelectionPanel : public engine::Behaviour {
public:
    // The guns drawn from: the first six by number.
    static constexpr int kGunChoices = 6;
    static constexpr int kMostOfferedGuns = 5;
    // Real seconds between the pick and the game going on.
    static constexpr float kResumeDelay = 0.1f;

    // Data
    engine::Ref<GunButtonsHolder> buttonsHolder;
    engine::Ref<engine::GameObject> container;
    std::vector<engine::Ref<GunButton>> gunButtons;

    // Offers guns unless the spawner's wave index is odd or the boss wave has begun.
    void TryShowPanel();
    void ShowPanel();
    // A gun by number below kGunChoices, neither the selected one nor one already offered in
    // this showing; the selected gun when nothing else is left.
    [[nodiscard]] GunType RandomGunType();

    [[nodiscard]] bool IsShown() const;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void OnStartGame();
    void OnPointPassed(ControlPoint& point);
    void OnPlayerSelectedGun(GunType gun);
    void StopOffering() { stopped_ = true; }
    void HideSlider();
    engine::Sequence ShowNextFrame();
    engine::Sequence ResumeLater();

    engine::Ref<Observer> hub_;
    engine::Ref<WaveSpawner> spawner_;
    std::vector<GunType> alreadyProposedGuns_;
    bool firstPointPassed_ = false;
    bool stopped_ = false;
    bool waitingForPick_ = false;
};

} // namespace game
