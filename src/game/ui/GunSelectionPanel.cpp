/*
 * Runs the gun offer of a wave level on events from Observer. The start of the game and later
 * passed points lead to ShowPanel, which gives the buttons random guns, opens the container and
 * calls OnGunSelection. A pick closes the container and, after a short wait, calls OnGunSelected.
 * waitingForPick_ joins the two halves: it is set by a showing and cleared by the pick. A win or a
 * loss sets stopped_, after which ShowPanel does nothing.
 */
#include "game/ui/GunSelectionPanel.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/data/TypeRegistry.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Objects.h"
#include "game/enemies/WaveSpawner.h"
#include "game/frame/Observer.h"
#include "game/frame/Visibility.h"
#include "game/player/GunsHolder.h"
#include "game/ui/GunButton.h"
#include "game/ui/GunButtonsHolder.h"

namespace game {

ENGINE_COMPONENT(GunSelectionPanel)
{
    type.Field("buttonsHolder", &GunSelectionPanel::buttonsHolder)
        .Field("container", &GunSelectionPanel::container)
        .Field("gunButtons", &GunSelectionPanel::gunButtons);
}

// Without a spawner the early return leaves hub_ empty, so no event reaches the panel and
// OnDestroy has nothing to remove.
void GunSelectionPanel::Awake()
{
    SetShown(container, false);
    spawner_ = engine::FindObjectOfType<WaveSpawner>();
    // Only wave levels offer guns.
    if (!spawner_)
        return;
    // Six choices less the selected gun leave five, enough for five buttons to show different
    // guns; a sixth could only repeat the selected one. With 7 buttons, those at indexes 5 and 6
    // are hidden and dropped.
    if (gunButtons.size() > kMostOfferedGuns) {
        engine::Log::Error("GunSelectionPanel on '{}' has {} gun buttons; the first {} are used", gameObject().name(), gunButtons.size(),
                           kMostOfferedGuns);
        for (std::size_t k = kMostOfferedGuns; k < gunButtons.size(); ++k)
            SetShown(gunButtons[k], false);
        gunButtons.resize(kMostOfferedGuns);
    }
    hub_ = Observer::Instance();
    if (Observer* hub = hub_.Get()) {
        hub->OnStartGame.Add(this, &GunSelectionPanel::OnStartGame);
        hub->OnPointPassed.Add(this, &GunSelectionPanel::OnPointPassed);
        hub->OnWinLevel.Add(this, &GunSelectionPanel::StopOffering);
        hub->OnLoseLevel.Add(this, &GunSelectionPanel::StopOffering);
        hub->OnPlayerSelectedGun.Add(this, &GunSelectionPanel::OnPlayerSelectedGun);
    }
}

void GunSelectionPanel::OnDestroy()
{
    if (Observer* hub = hub_.Get()) {
        hub->OnStartGame.Remove(this, &GunSelectionPanel::OnStartGame);
        hub->OnPointPassed.Remove(this, &GunSelectionPanel::OnPointPassed);
        hub->OnWinLevel.Remove(this, &GunSelectionPanel::StopOffering);
        hub->OnLoseLevel.Remove(this, &GunSelectionPanel::StopOffering);
        hub->OnPlayerSelectedGun.Remove(this, &GunSelectionPanel::OnPlayerSelectedGun);
    }
}

bool GunSelectionPanel::IsShown() const
{
    const engine::GameObject* shown = container.Get();
    return shown != nullptr && shown->activeInHierarchy();
}

void GunSelectionPanel::OnStartGame() { StartSequence(ShowNextFrame()); }

engine::Sequence GunSelectionPanel::ShowNextFrame()
{
    // After the slider has shown itself for the level.
    co_await engine::Wait::NextFrame();
    ShowPanel();
}

// The first passed point only sets the flag, whatever the wave index; the opening offer comes from
// OnStartGame.
void GunSelectionPanel::OnPointPassed(ControlPoint&)
{
    if (!firstPointPassed_) {
        firstPointPassed_ = true;
        return;
    }
    TryShowPanel();
}

void GunSelectionPanel::TryShowPanel()
{
    const WaveSpawner* spawner = spawner_.Get();
    // Indexes 0, 2 and 4 go on to an offer, 1 and 3 do not.
    if (stopped_ || spawner == nullptr || spawner->WaveIndex() % 2 != 0)
        return;
    // The boss's defeat ends the arena point too; an offer then would stop the win that follows.
    if (spawner->IsBossSpawned())
        return;
    ShowPanel();
}

void GunSelectionPanel::ShowPanel()
{
    // stopped_ is tested here too because ShowNextFrame arrives without going through
    // TryShowPanel, and the level may end during the frame it waits.
    if (stopped_ || gunButtons.empty())
        return;
    HideSlider();
    SetShown(container, true);
    for (const engine::Ref<GunButton>& ref : gunButtons)
        if (GunButton* button = ref.Get())
            button->InitializeOffered(RandomGunType());
    // The list keeps guns apart within one showing only; clearing it lets the next showing draw
    // them again.
    alreadyProposedGuns_.clear();
    waitingForPick_ = true;
    if (Observer* hub = hub_.Get())
        hub->OnGunSelection();
}

GunType GunSelectionPanel::RandomGunType()
{
    const GunType selected = GunsHolder::LastSelectedGun();
    std::vector<GunType> left;
    for (int number = 0; number < kGunChoices; ++number) {
        const auto gun = static_cast<GunType>(number);
        if (gun != selected && std::find(alreadyProposedGuns_.begin(), alreadyProposedGuns_.end(), gun) == alreadyProposedGuns_.end())
            left.push_back(gun);
    }
    // With gun 2 selected and 0 and 4 already drawn, left holds 1, 3 and 5, and the draw is an
    // index into those three.
    const GunType drawn = left.empty() ? selected : left[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(left.size())))];
    alreadyProposedGuns_.push_back(drawn);
    return drawn;
}

void GunSelectionPanel::OnPlayerSelectedGun(GunType)
{
    // A pick reported while no offer is open, or a second one for the same offer, is dropped, so a
    // showing resumes the game once.
    if (!waitingForPick_)
        return;
    waitingForPick_ = false;
    SetShown(container, false);
    HideSlider();
    StartSequence(ResumeLater());
}

engine::Sequence GunSelectionPanel::ResumeLater()
{
    // Real time, since the game is still slowed at this point and a wait in game time would
    // stretch with it.
    co_await engine::Wait::RealSeconds(kResumeDelay);
    if (Observer* hub = hub_.Get())
        hub->OnGunSelected();
}

void GunSelectionPanel::HideSlider()
{
    if (GunButtonsHolder* slider = buttonsHolder.Get())
        slider->gameObject().SetActive(false);
}

} // namespace game
