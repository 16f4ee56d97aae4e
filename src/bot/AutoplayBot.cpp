/*
 * Plays the game by sending pointer input and reading scene objects, for a set number of levels.
 * Act is a state machine: it waits for a level, works through the main menu, fights, goes on after
 * a win or a loss and visits the city in between. A scene load sets just a flag for the next Act,
 * while the hub's events count hits and defeats and end the fight. Taps take two Acts, a press and
 * then a lift, so a step sends one touch and returns. Finished attempts collect in results_, from
 * which Succeeded and Summary judge the run.
 */
#include "bot/AutoplayBot.h"

#include <algorithm>
#include <array>
#include <optional>

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Objects.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "game/bosses/BossRobot.h"
#include "game/bosses/RoboLaser.h"
#include "game/city/BuildButton.h"
#include "game/city/BuildingButton.h"
#include "game/city/BuildingWindow.h"
#include "game/city/City.h"
#include "game/city/CityCell.h"
#include "game/city/CityProgress.h"
#include "game/city/LaunchMetaWindow.h"
#include "game/city/MetaGameLauncher.h"
#include "game/city/MetaGameStatus.h"
#include "game/city/MiningBuilding.h"
#include "game/city/MiningStatusBar.h"
#include "game/enemies/Enemy.h"
#include "game/enemies/Shield.h"
#include "game/enemies/WaveSpawner.h"
#include "game/frame/GameConstants.h"
#include "game/frame/GamePause.h"
#include "game/frame/Observer.h"
#include "game/player/AttackModes.h"
#include "game/player/ControlPoint.h"
#include "game/player/Gun.h"
#include "game/player/GunProgressionQueries.h"
#include "game/player/GunsHolder.h"
#include "game/player/Player.h"
#include "game/progression/GunProgress.h"
#include "game/progression/PlayerProgress.h"
#include "game/progression/PlayerWallet.h"
#include "game/tutorial/TutorialHand_HoldLoopOnEnemies.h"
#include "game/tutorial/TutorialHand_TapBlinkOnEnemy.h"
#include "game/ui/FightButton.h"
#include "game/ui/GunButton.h"
#include "game/ui/GunButtonsHolder.h"
#include "game/ui/LevelFinishWindow.h"
#include "game/ui/RestartWindow.h"
#include "game/ui/RewardMultiplierPanel.h"
#include "game/ui/RewardedMultiplierIndicator.h"
#include "game/ui/StartButton.h"
#include "game/ui/UpgradeButton.h"
#include "game/ui/UpgradeButtonsHolder.h"
#include "game/ui/shop/GunsTab.h"
#include "game/ui/shop/Shop.h"
#include "game/ui/shop/ShopItemButton.h"
#include "game/ui/shop/TabButton.h"
#include "platform/Services.h"
#include "platform/ads/IAdMediation.h"

namespace bot {

namespace {

constexpr const char* kBootScene = "0Preload";
// Game seconds the boot (or a level load) may take before the run counts as hung.
constexpr double kLoadSecondsLimit = 60.0;

// How a player paces the screen: a look at the menu before pressing start, a hold of a little
// more than a second on an enemy, a short lift of the finger between holds, a look at the
// result before going on.
constexpr double kMenuLookSeconds = 0.5;
// The main screen's taps before start: an upgrade, then every third level the shop (open, the gun
// tab, the newest owned gun, the gun held before, close).
constexpr int kMenuSteps = 6;
// Named because SecondsLookingAtShop relies on the same step number as MenuStep.
constexpr int kLookAtNewestGunStep = 3;
// The shop is opened on shown levels that leave 2 when divided by 3: 2, 5, 8 and so on.
constexpr int kShopEveryLevels = 3;
// These three count calls of Act, not seconds. At 60 Acts a second a hold of 70 lasts about 1.17 s
// and a tap gap of 18 about 0.3 s.
constexpr int kHoldFrames = 70;
constexpr int kLiftFrames = 3;
constexpr int kTapGapFrames = 18;
constexpr double kResultLookSeconds = 1.0;
// A collected coin flies to the counter for a second.
constexpr double kCoinsLandSeconds = 1.5;
// A fight at one point without a defeat for this long makes the player try another gun.
constexpr double kStalledFightSeconds = 12.0;
// Attacks pause for this long after a gun change is requested.
constexpr double kGunChangeSettleSeconds = 0.3;
// Where the finger goes on an enemy: its chest.
constexpr float kChestHeight = 1.1f;
// Touches in the lowest fifth of the screen belong to the gun slider and do not attack.
constexpr float kSliderShare = 0.2f;

// The guns the bot knows how to fight with, in the order it tries them.
constexpr std::array kElementGuns = {game::GunType::FireGun,  game::GunType::LightningGun, game::GunType::IceGun,
                                     game::GunType::PoisonGun, game::GunType::StoneGun,    game::GunType::WaterGun,
                                     game::GunType::InflationGun, game::GunType::TelekinesisGun};

const char* OutcomeWord(LevelOutcome outcome)
{
    switch (outcome) {
    case LevelOutcome::Won: return "won";
    case LevelOutcome::Lost: return "lost";
    case LevelOutcome::TimedOut: return "timed-out";
    }
    // Reached just for a value outside the enum.
    return "?";
}

// The order damage, money, health is the order in which Line prints the three numbers.
std::array<int, 3> UpgradeLevels()
{
    return {game::GameConstants::GetUpgradeLevelOf(game::UpgradeType::DamageMultiplierUpgrade),
            game::GameConstants::GetUpgradeLevelOf(game::UpgradeType::MoneyBonusUpgrade),
            game::GameConstants::GetUpgradeLevelOf(game::UpgradeType::PlayerHealthUpgrade)};
}

} // namespace

// The handler captures this, so the bot must stay at one address while registered; the destructor
// takes the handler out again.
AutoplayBot::AutoplayBot(AutoplayOptions options) : options_(options)
{
    sceneLoadedHandler_ = engine::SceneManager::sceneLoaded().Add([this](const engine::Scene& scene) { OnSceneLoaded(scene); });
}

// Both the scene handler and the hub's handlers point back at this object and have to go before it
// does.
AutoplayBot::~AutoplayBot()
{
    engine::SceneManager::sceneLoaded().Remove(sceneLoadedHandler_);
    UnwatchHub();
}

bool AutoplayBot::Boot()
{
    // Entered before the load, so the waiting clock already runs if the load announces its scene
    // during the call.
    Enter(Phase::WaitingForLevel);
    if (engine::SceneManager::LoadSceneNow(kBootScene))
        return true;
    engine::Log::Error("Autoplay: the boot scene \"{}\" could not be loaded", kBootScene);
    // Finished together with hung_ makes later Acts idle and Succeeded false.
    phase_ = Phase::Finished;
    hung_ = true;
    return false;
}

// Losing is no failure here: a run succeeds when it did not hang, reported exactly the requested
// number of levels and none of them timed out.
bool AutoplayBot::Succeeded() const
{
    return !hung_ && static_cast<int>(results_.size()) == options_.levels &&
           std::none_of(results_.begin(), results_.end(), [](const LevelResult& r) { return r.outcome == LevelOutcome::TimedOut; });
}

// Gives -1 outside an attempt, which also keeps the level time limit in Act from firing then.
double AutoplayBot::SecondsIntoLevel() const { return attemptStart_ < 0.0 ? -1.0 : engine::Time::unscaledTime() - attemptStart_; }

// Also restarts the phase clock, so entering the same phase again gives it a fresh waiting time.
void AutoplayBot::Enter(Phase phase)
{
    phase_ = phase;
    phaseStart_ = engine::Time::unscaledTime();
}

double AutoplayBot::SecondsInPhase() const { return engine::Time::unscaledTime() - phaseStart_; }

// Levels ------------------------------------------------------------------------------------------

void AutoplayBot::OnSceneLoaded(const engine::Scene&)
{
    // The level's objects are all there once the load is announced; the bot looks at them on
    // its next Act.
    if (phase_ != Phase::Finished)
        levelLoaded_ = true;
}

void AutoplayBot::BeginAttempt()
{
    // Cleared before the player is looked for, so a scene without one is examined once and the bot
    // then waits for another load.
    levelLoaded_ = false;
    player_ = engine::FindObjectOfType<game::Player>();
    if (!player_)
        return; // the boot scene, or a scene without a route: wait for the next load
    // The handlers of the previous level's hub must go first, because the next lines replace the
    // handle that leads to it.
    UnwatchHub();
    hub_ = game::Observer::Instance();
    holder_ = engine::FindObjectOfType<game::GunsHolder>();
    // Reset before WatchHub, whose handlers count straight into current_.
    current_ = LevelResult{};
    current_.shownLevel = game::PlayerProgress::CurrentUILevel();
    current_.scene = engine::SceneManager::GetActiveScene().name();
    current_.enemiesTotal = static_cast<int>(engine::FindObjectsOfType<game::Enemy>().size());
    // The level time starts here, so it includes the time spent on the main menu.
    attemptStart_ = engine::Time::unscaledTime();
    WatchHub();
    Enter(Phase::LookingAtMenu);
}

void AutoplayBot::WatchHub()
{
    game::Observer* hub = hub_.Get();
    if (hub == nullptr)
        return;
    hubHandlers_.defeated = hub->OnEnemyDefeated.Add([this] { ++current_.enemiesDefeated; });
    hubHandlers_.damaged = hub->OnPlayerDamaged.Add([this](float) { ++current_.hitsTaken; });
    // Win and loss count just while fighting. The first of them changes the phase through
    // EndAttempt, so a second event for the same level is ignored.
    hubHandlers_.won = hub->OnWinLevel.Add([this] {
        if (phase_ == Phase::Fighting)
            EndAttempt(LevelOutcome::Won);
    });
    hubHandlers_.lost = hub->OnLoseLevel.Add([this] {
        if (phase_ == Phase::Fighting)
            EndAttempt(LevelOutcome::Lost);
    });
}

void AutoplayBot::UnwatchHub()
{
    // The hub may have gone with its scene; then there is nothing to remove from and the handles
    // are simply forgotten.
    if (game::Observer* hub = hub_.Get()) {
        hub->OnEnemyDefeated.Remove(hubHandlers_.defeated);
        hub->OnPlayerDamaged.Remove(hubHandlers_.damaged);
        hub->OnWinLevel.Remove(hubHandlers_.won);
        hub->OnLoseLevel.Remove(hubHandlers_.lost);
    }
    hub_ = nullptr;
    hubHandlers_ = HubHandlers{};
}

// Closes the attempt. A loss or timeout is reported at once, a win later when the level is left. A
// timeout also ends the whole run as hung.
void AutoplayBot::EndAttempt(LevelOutcome outcome)
{
    current_.outcome = outcome;
    // Must be read before attemptStart_ becomes -1, or the time would come out as -1.
    current_.seconds = SecondsIntoLevel();
    attemptStart_ = -1.0;
    // An arena's enemies come in waves: its total is what the spawner brought, boss included.
    if (const game::WaveSpawner* arena = engine::FindObjectOfType<game::WaveSpawner>())
        current_.enemiesTotal = arena->AllSpawnedEnemiesCount();
    if (outcome == LevelOutcome::Won) {
        // Reported when it leaves the level: the line's money is the wallet after the reward.
        offerTaken_ = false;
        Enter(Phase::Won);
        return;
    }
    Report();
    if (outcome == LevelOutcome::TimedOut) {
        hung_ = true;
        Enter(Phase::Finished);
        return;
    }
    Enter(Phase::Lost);
}

void AutoplayBot::Report()
{
    // Money and upgrades are read at the moment of reporting, not when the fight ended.
    current_.money = game::PlayerWallet::GetCurrency(game::Currency::Money);
    current_.upgrades = UpgradeLevels();
    results_.push_back(current_);
}

// Acting -------------------------------------------------------------------------------------------

void AutoplayBot::Act()
{
    // Second half of a tap: the Act after TapAt does nothing but lift the finger, so press and
    // release fall into different Acts.
    if (releasePending_) {
        releasePending_ = false;
        engine::Input::SetPointer(false, engine::Input::touchPosition());
        return;
    }
    // Stands before the menu, city and fight steps, so none of them taps while the game is paused.
    // The clocks of phase and level run on.
    if (WaitsOutPause())
        return;
    // Both phases are checked because a trip to the city can start from a won level or, through
    // the main menu's launcher, from the waiting phase. A true result uses up this Act.
    if ((phase_ == Phase::Won || phase_ == Phase::WaitingForLevel) && OpenChests())
        return;
    if ((phase_ == Phase::Won || phase_ == Phase::WaitingForLevel) && VisitCity())
        return;
    if (phase_ == Phase::WaitingForLevel && GoOnFromGunProgress())
        return;
    // Every window after the win had nothing to offer and the chain went on by itself.
    if (levelLoaded_ && phase_ == Phase::Won)
        LeaveWonLevel();
    // Tested between levels, so the run ends when the next level has loaded and enough results are
    // in. An attempt dropped for a city visit left no result and does not count.
    if (levelLoaded_ && phase_ == Phase::WaitingForLevel) {
        if (static_cast<int>(results_.size()) >= options_.levels)
            Enter(Phase::Finished);
        else
            BeginAttempt();
    }

    switch (phase_) {
    case Phase::WaitingForLevel:
        // Not reached while VisitCity returns true; a stay in the city has its own limit, and
        // LeaveCity restarts this clock.
        if (SecondsInPhase() > kLoadSecondsLimit) {
            engine::Log::Error("Autoplay: no level began within {:.0f} s", kLoadSecondsLimit);
            hung_ = true;
            Enter(Phase::Finished);
        }
        break;
    case Phase::LookingAtMenu: LookAtMenu(); break;
    case Phase::Fighting: Fight(); break;
    case Phase::Won: AfterWin(); break;
    case Phase::Lost: AfterLoss(); break;
    case Phase::Finished: break;
    }
    // Covers menu and fight together. If the switch above already ended the attempt the phase has
    // changed and nothing is reported twice. The finger is lifted first so that no hold outlives
    // the level.
    if ((phase_ == Phase::LookingAtMenu || phase_ == Phase::Fighting) && SecondsIntoLevel() > options_.levelTimeLimit) {
        Release();
        EndAttempt(LevelOutcome::TimedOut);
    }
}

void AutoplayBot::LookAtMenu()
{
    // The chain stops at the first step that returns true, so at most one of them acts per call,
    // and start is pressed once none has anything left to do.
    if (SecondsInPhase() < kMenuLookSeconds || TakeDailyReward() || AnswerBonusOffers() || AnswerHandSkinTrial() || VisitCityFromMenu() || ShopBeforeStart())
        return;
    const game::StartButton* start = engine::FindObjectOfType<game::StartButton>();
    // The level after the city starts by itself.
    const bool started = hub_ && hub_->IsGameLaunched();
    // A level that already runs needs no button. Otherwise a missing or hidden start button ends
    // the run as a timeout.
    if (!started && (start == nullptr || !TapButton(start->GetComponent<engine::Button>()))) {
        engine::Log::Error("Autoplay: level '{}' shows no start button to press", current_.scene);
        EndAttempt(LevelOutcome::TimedOut);
        return;
    }
    // The stall clock starts with the fight, so time spent in the menu does not count as a fight
    // without progress.
    lastProgressTime_ = engine::Time::unscaledTime();
    defeatedAtLastProgress_ = 0;
    Enter(Phase::Fighting);
    // A later level is a chance to try another gun, picked the way a player flicks through the
    // gun buttons; the first level keeps the gun the game hands out.
    const std::vector<game::GunType> usable = UsableGuns();
    if (results_.empty() || usable.empty())
        return;
    // Seed plus finished attempts, wrapped to the list: seed 7 with 2 results and 4 usable guns
    // gives 9 % 4 = 1, the second gun. The same seed repeats the same choice, and the next attempt
    // moves one gun on.
    const auto pick = static_cast<std::size_t>((options_.seed + static_cast<std::uint64_t>(results_.size())) % usable.size());
    SwitchGun(usable[pick]);
}

// The main screen ------------------------------------------------------------------------------------

bool AutoplayBot::ShopBeforeStart()
{
    // The number of results identifies the attempt. When the menu returns without a new result, as
    // after a visit to the city, the steps go on from where they stood.
    if (shoppedAttempt_ != results_.size()) {
        shoppedAttempt_ = results_.size();
        menuStep_ = 0;
        gunShownInShopAt_ = -1.0;
        gunBeforeShop_.reset();
    }
    const double now = engine::Time::unscaledTime();
    // Returns true so that the start button also waits until the last tap has had its half second.
    if (now < nextMenuTap_)
        return true;
    // The shop is looked at once an interstitial of the main screen has been closed.
    if (menuStep_ > 0 && menuStep_ < kMenuSteps && platform::Services::Ads().CurrentAd().has_value()) {
        CloseFinishedAd();
        return true;
    }
    // Steps that find nothing to do are passed over in the same Act; the first one that taps ends
    // it. The counter moves on before the step's result is known, so a step is tried once per
    // attempt and not repeated.
    while (menuStep_ < kMenuSteps) {
        if (MenuStep(menuStep_++)) {
            nextMenuTap_ = now + kMenuLookSeconds;
            return true;
        }
    }
    return false;
}

// Every few levels the bot also looks through the shop's guns; the steps after opening it do
// nothing when it did not open.
bool AutoplayBot::MenuStep(int step)
{
    switch (step) {
    case 0: return BuyCheapestUpgrade();
    case 1: return current_.shownLevel % kShopEveryLevels == kShopEveryLevels - 1 && OpenShop();
    case 2: return ShowGunsTab();
    case kLookAtNewestGunStep: return PreviewNewestOwnedGun();
    case 4: return ChooseGunBeforeShopAgain();
    case 5: return CloseShop();
    default: return false;
    }
}

// Valid from the tap on the newest gun until the next menu step runs. The counter has already
// moved past the step by then, hence the + 1. Outside that span it gives -1.
double AutoplayBot::SecondsLookingAtShop() const
{
    return phase_ == Phase::LookingAtMenu && gunShownInShopAt_ >= 0.0 && menuStep_ == kLookAtNewestGunStep + 1 ? engine::Time::unscaledTime() - gunShownInShopAt_
                                                                                                     : -1.0;
}

bool AutoplayBot::OpenShop()
{
    const game::Shop* shop = engine::FindObjectOfType<game::Shop>();
    return shop != nullptr && !shop->openTabButtons.empty() && shop->openTabButtons.front() && TapButton(shop->openTabButtons.front()->button.Get());
}

namespace {

// Finds the tab by its type, so its position in the shop does not matter; null when the shop has
// none.
game::GunsTab* ShopGunsTab(const game::Shop& shop)
{
    for (const engine::Ref<game::ShopTab>& tab : shop.tabs)
        if (auto* guns = dynamic_cast<game::GunsTab*>(tab.Get()))
            return guns;
    return nullptr;
}

// The steps after opening go through here, so a closed shop gives them null and they return false.
const game::Shop* OpenShopNow()
{
    const game::Shop* shop = engine::FindObjectOfType<game::Shop>();
    return shop != nullptr && shop->IsOpen() ? shop : nullptr;
}

} // namespace

bool AutoplayBot::ShowGunsTab()
{
    const game::Shop* shop = OpenShopNow();
    const game::GunsTab* guns = shop != nullptr ? ShopGunsTab(*shop) : nullptr;
    const game::TabButton* header = guns != nullptr ? guns->OpenTabButton() : nullptr;
    return header != nullptr && TapButton(header->button.Get());
}

bool AutoplayBot::PreviewNewestOwnedGun()
{
    const game::Shop* shop = OpenShopNow();
    const game::GunsTab* guns = shop != nullptr ? ShopGunsTab(*shop) : nullptr;
    const game::GunProgression* table = guns != nullptr ? guns->gunProgression.Get() : nullptr;
    if (table == nullptr)
        return false;
    // Step i of the table belongs to item button i, so just the shared length is searched, from
    // the end. With 5 steps and 4 buttons it looks at 3, 2, 1, 0 and takes the first unlocked gun
    // whose button can be tapped.
    for (std::size_t i = std::min(table->steps.size(), guns->itemButtons.size()); i-- > 0;) {
        const std::optional<game::GunType> gun = table->steps[i].Gun();
        const game::ShopItemButton* item = guns->itemButtons[i].Get();
        if (gun && item != nullptr && game::GunProgress::IsGunUnlockedToUse(*gun) && TapButton(item->button.Get())) {
            gunShownInShopAt_ = engine::Time::unscaledTime();
            // The tap has just been sent and has not reached the UI yet, so this still reads the
            // gun held before the preview.
            gunBeforeShop_ = game::GunsHolder::LastSelectedGun();
            return true;
        }
    }
    return false;
}

// An owned gun pressed in the shop becomes the selection; the bot only looked, so it presses the
// gun it held before once more.
bool AutoplayBot::ChooseGunBeforeShopAgain()
{
    // Nothing to undo if no gun was previewed or if the preview did not change the selection.
    if (!gunBeforeShop_ || *gunBeforeShop_ == game::GunsHolder::LastSelectedGun())
        return false;
    const game::Shop* shop = OpenShopNow();
    const game::GunsTab* guns = shop != nullptr ? ShopGunsTab(*shop) : nullptr;
    const game::GunProgression* table = guns != nullptr ? guns->gunProgression.Get() : nullptr;
    if (table == nullptr)
        return false;
    for (std::size_t i = 0; i < std::min(table->steps.size(), guns->itemButtons.size()); ++i) {
        const game::ShopItemButton* item = guns->itemButtons[i].Get();
        // The remembered gun is known to be set here, so a table step without a gun cannot match.
        if (table->steps[i].Gun() == gunBeforeShop_ && item != nullptr)
            return TapButton(item->button.Get());
    }
    return false;
}

bool AutoplayBot::CloseShop()
{
    const game::Shop* shop = OpenShopNow();
    return shop != nullptr && TapButton(shop->close_.Get());
}

// A player with money to spare takes the cheapest step the buttons sell for coins.
bool AutoplayBot::BuyCheapestUpgrade()
{
    const game::UpgradeButtonsHolder* holder = engine::FindObjectOfType<game::UpgradeButtonsHolder>();
    if (holder == nullptr)
        return false;
    const game::UpgradeButton* cheapest = nullptr;
    int lowest = 0;
    for (const engine::Ref<game::UpgradeButton>& button : holder->upgradeButtons) {
        const game::UpgradeButton* found = button.Get();
        // No price means the button sells nothing for coins at the moment, and it is left out.
        const std::optional<int> price = found != nullptr ? found->PriceForCoins() : std::nullopt;
        // Strictly lower, so the first of equal prices wins: 50, 40, 40 picks the second. Entries
        // without buttons are skipped because front() is called on the winner.
        if (price && (cheapest == nullptr || *price < lowest) && !found->buttons.empty()) {
            cheapest = found;
            lowest = *price;
        }
    }
    return cheapest != nullptr && TapButton(cheapest->buttons.front().Get());
}

void AutoplayBot::Fight()
{
    // An idle run never attacks; the fight ends through the game's own events or the time limit.
    if (options_.idle)
        return;
    // Gun changes come before shooting, because both need the one pointer.
    if (PickOfferedGun() || DragSliderTowardsWantedGun())
        return;
    const game::Player* player = player_.Get();
    // While the player walks between points the finger is lifted, so a hold does not carry over to
    // the next fight.
    if (player == nullptr || player->IsMoving()) {
        Release();
        return;
    }
    // A new defeat since the last look restarts the stall clock.
    if (current_.enemiesDefeated != defeatedAtLastProgress_) {
        defeatedAtLastProgress_ = current_.enemiesDefeated;
        lastProgressTime_ = engine::Time::unscaledTime();
    }
    if (gunChangedAt_ >= 0.0 && engine::Time::unscaledTime() - gunChangedAt_ < kGunChangeSettleSeconds)
        return;

    glm::vec2 pixel{0.0f};
    game::Enemy* target = ChooseTarget(pixel);
    // With nobody to shoot at, the stall clock is pushed forward, so waiting for enemies does not
    // lead to a gun change.
    if (target == nullptr) {
        Release();
        lastProgressTime_ = engine::Time::unscaledTime();
        return;
    }
    // A shield that ignores the held gun calls for a change at once, otherwise 12 s without a
    // defeat do. The clock restarts here so that the next gun gets its full time.
    if (ShieldIgnoresHeldGun(*target) || engine::Time::unscaledTime() - lastProgressTime_ > kStalledFightSeconds) {
        lastProgressTime_ = engine::Time::unscaledTime();
        Release();
        SwitchToNextGun();
        return;
    }
    // May replace both the target and the pixel chosen above.
    const HintAdvice hint = FollowHints(target, pixel);
    // The push guns are tapped, one burst after the other; the others are held.
    const bool taps = hint.tap || (!hint.hold && (HeldGunIs(game::GunType::StoneGun) || HeldGunIs(game::GunType::WaterGun)));
    // Press counts the Acts held. A hold is 70 presses, one Act to lift and 3 to wait, 74 in all;
    // a tap is 1 + 1 + 18 = 20.
    if (heldFrames_ >= (taps ? 1 : kHoldFrames)) {
        Release();
        return;
    }
    if (!pressed_ && releasedFrames_ < (taps ? kTapGapFrames : kLiftFrames)) {
        ++releasedFrames_;
        return;
    }
    // Sent again on each Act of a hold, so the finger follows a moving target.
    Press(pixel);
}

void AutoplayBot::AfterWin()
{
    // Leaves the result on screen for a second before anything is closed or tapped.
    if (SecondsInPhase() < kResultLookSeconds)
        return;
    CloseFinishedAd();
    if (GoOnFromGunProgress())
        return;
    const game::LevelFinishWindow* finish = engine::FindObjectOfType<game::LevelFinishWindow>();
    if (finish != nullptr && finish->IsOpen() && !offerTaken_)
        TakeOffer(*finish);
    // EndAttempt leaves a win unreported, so giving up here has to report it before the run ends.
    if (SecondsInPhase() > options_.levelTimeLimit) {
        engine::Log::Error("Autoplay: level '{}' was won and shows no way on", current_.scene);
        Report();
        hung_ = true;
        Enter(Phase::Finished);
    }
}

void AutoplayBot::TakeOffer(const game::LevelFinishWindow& finish)
{
    // Even shown levels are multiplied; on odd ones the bot waits for "no thanks".
    const game::RewardMultiplierPanel* panel = finish.rewardMultiplierPanel.Get();
    const game::RewardedMultiplierIndicator* offer = panel != nullptr ? panel->MultiplierIndicator() : nullptr;
    if (offer == nullptr)
        return;
    // Shown level 4 takes the multiplied reward, level 5 takes "no thanks".
    const bool multiply = current_.shownLevel % 2 == 0;
    const engine::Button* button = multiply ? offer->getRewardButton.Get() : offer->noThanksButton.Get();
    // Marked just when the tap was sent, so a button that is not active yet is tried again on a
    // later Act. EndAttempt clears the mark for the next win.
    if (TapButton(button))
        offerTaken_ = true;
}

void AutoplayBot::CloseFinishedAd()
{
    // In the window the ad stand-in waits for its close button once its countdown is over.
    platform::IAdMediation& ads = platform::Services::Ads();
    const std::optional<platform::AdScreen> shown = ads.CurrentAd();
    // Does nothing while the countdown still runs, so it can be called on each Act.
    if (shown.has_value() && shown->remainingSeconds <= 0.0)
        ads.CloseCurrentAd();
}

// While an ad or a level report holds the game paused the level's canvas takes no touches, so
// the bot closes what a player would close (a finished ad, the publisher's screen once it waits
// for its button) and taps nothing else until the game runs again.
bool AutoplayBot::WaitsOutPause()
{
    if (!game::GamePause::AnyHolds(game::PauseKind::Pause))
        return false;
    CloseFinishedAd();
    platform::IPublisherSdk& publisher = platform::Services::Publisher();
    if (const std::optional<platform::PublisherScreen> screen = publisher.CurrentScreen(); screen && screen->remainingSeconds <= 0.0)
        publisher.CloseCurrentScreen();
    // True even when nothing could be closed yet, which keeps the rest of Act waiting.
    return true;
}

void AutoplayBot::AfterLoss()
{
    // The loss is already in results_, so when it was the last level asked for, the run ends
    // without pressing restart.
    if (static_cast<int>(results_.size()) >= options_.levels) {
        Release();
        Enter(Phase::Finished);
        return;
    }
    if (SecondsInPhase() < kResultLookSeconds)
        return;
    const game::RestartWindow* window = engine::FindObjectOfType<game::RestartWindow>();
    const engine::Button* restart = window != nullptr ? window->restartButton.Get() : nullptr;
    // The window may take time to show its button, so a missing one is an error just after the
    // level time limit has passed.
    if (restart == nullptr || !restart->gameObject().activeInHierarchy()) {
        if (SecondsInPhase() > options_.levelTimeLimit) {
            engine::Log::Error("Autoplay: level '{}' was lost and shows no restart button", current_.scene);
            hung_ = true;
            Enter(Phase::Finished);
        }
        return;
    }
    if (TapButton(restart))
        Enter(Phase::WaitingForLevel);
}

// The city ----------------------------------------------------------------------------------------------

bool AutoplayBot::VisitCity()
{
    // The offer after a won level is always taken.
    if (const game::LaunchMetaWindow* offer = engine::FindObjectOfType<game::LaunchMetaWindow>(); offer != nullptr && offer->IsOpen()) {
        // The result is true whether or not the tap worked, so nothing else acts while the offer
        // is open, and the tap is repeated on later Acts.
        if (!offer->_goToCityButtons.empty())
            TapButton(offer->_goToCityButtons.front().Get());
        return true;
    }
    const game::City* city = engine::FindObjectOfType<game::City>();
    if (city == nullptr) {
        // A negative arrival means "not in the city", so the next city scene starts a new visit.
        cityArrival_ = -1.0;
        return false;
    }
    // First Act in the city: note the time and the buildings already standing, so that LeaveCity
    // can work out how many were added.
    if (cityArrival_ < 0.0) {
        cityArrival_ = engine::Time::unscaledTime();
        const game::CityProgress* progress = city->Progress();
        builtAtArrival_ = progress != nullptr ? progress->BuiltCellsCount() : 0;
        visit_ = CityVisit{static_cast<int>(cityVisits_.size()) + 1, 0, 0, 0};
        cellTaps_ = 0;
        leavingCity_ = false;
    }
    // Measured from arrival, so it bounds the whole visit, including the wait for the next scene
    // after the fight button.
    if (engine::Time::unscaledTime() - cityArrival_ > kLoadSecondsLimit) {
        engine::Log::Error("Autoplay: the city shows no way back to the levels within {:.0f} s", kLoadSecondsLimit);
        hung_ = true;
        Enter(Phase::Finished);
        return true;
    }
    // After the way out has been tapped nothing more is touched while the city is still there.
    if (!leavingCity_ && engine::Time::unscaledTime() - cityArrival_ >= kResultLookSeconds)
        ActInCity(*city);
    return true;
}

bool AutoplayBot::VisitCityFromMenu()
{
    const game::MetaGameLauncher* launcher = engine::FindObjectOfType<game::MetaGameLauncher>();
    const game::MetaGameStatus* status = launcher != nullptr ? launcher->_metaGameStatus.Get() : nullptr;
    const engine::GameObject* coinSign = status != nullptr ? status->_coinSign.Get() : nullptr;
    // Goes once per shown level and just while the coin sign is lit; without the remembered level
    // the bot could circle between menu and city.
    if (coinSign == nullptr || !coinSign->activeInHierarchy() || launcherVisitLevel_ == current_.shownLevel)
        return false;
    if (!TapButton(launcher->_launchButton.Get()))
        return false;
    launcherVisitLevel_ = current_.shownLevel;
    // The attempt is dropped without a report, and a new one begins when a level loads after the
    // city.
    attemptStart_ = -1.0;
    Enter(Phase::WaitingForLevel);
    return true;
}

void AutoplayBot::ActInCity(const game::City& city)
{
    // One touch per Act: collect what is ready, then buy one building when the money is there,
    // then go back to the fight.
    for (const game::MiningStatusBar* bar : engine::FindObjectsOfType<game::MiningStatusBar>()) {
        // Counts the building's coins for one collection as soon as the tap is sent, and returns,
        // so several ready buildings are emptied over several Acts.
        if (bar->IsButtonShown() && bar->Building() != nullptr && TapButton(bar->_getCoinsButton.Get())) {
            visit_.collected += bar->Building()->Data().coinsPerTime;
            lastCollection_ = engine::Time::unscaledTime();
            return;
        }
    }
    // The coins fly to the counter before the bot leaves.
    if (engine::Time::unscaledTime() - lastCollection_ < kCoinsLandSeconds)
        return;
    const game::CityProgress* progress = city.Progress();
    const game::BuildingWindow* window = engine::FindObjectOfType<game::BuildingWindow>();
    // Besides money and a free cell this asks for visit_.built == 0, which limits a visit to one
    // building.
    const bool canBuild = progress != nullptr && progress->IsOpen() && progress->HasFreeCells() && progress->HasMoneyForNewBuilding() &&
                          visit_.built == 0 && window != nullptr;
    // The purchase runs over several Acts and is read from its far end: if the build button shows,
    // press it; else if a cell is selected, choose the first building type; else tap a free cell.
    if (canBuild) {
        const game::BuildButton* build = window->_buildButton.Get();
        if (build != nullptr && build->gameObject().activeInHierarchy() && !build->OffersVideo()) {
            // Marks the purchase as made so that no second one starts; LeaveCity replaces it with
            // the number of cells really built on. An Act whose tap fails returns too and tries
            // again later.
            if (TapButton(build->_button.Get()))
                visit_.built = 1;
            return;
        }
        if (window->LastSelectedCell() != nullptr) {
            const game::BuildingButton* type = window->_buildingButtons.empty() ? nullptr : window->_buildingButtons.front().Get();
            if (type != nullptr && TapButton(type->_button.Get()))
                return;
        }
        const engine::Camera* view = engine::Camera::main();
        for (const engine::Ref<game::CityCell>& handle : city.Cells()) {
            const game::CityCell* cell = handle.Get();
            // After three cell taps in one visit the search gives up and the bot leaves the city.
            if (cell == nullptr || cell->HasBuilding() || view == nullptr || cellTaps_ >= 3)
                continue;
            const glm::vec3 screen = view->WorldToScreenPoint(cell->transform().position());
            // Just points in front of the camera can be tapped.
            if (screen.z > 0.0f) {
                ++cellTaps_;
                TapAt(glm::vec2(screen));
                return;
            }
        }
    }
    LeaveCity(city);
}

void AutoplayBot::LeaveCity(const game::City& city)
{
    const game::FightButton* fight = engine::FindObjectOfType<game::FightButton>();
    // Without a tap on the fight button nothing is recorded, and a later Act tries again.
    if (fight == nullptr || !TapButton(fight->button.Get()))
        return;
    leavingCity_ = true;
    const game::CityProgress* progress = city.Progress();
    // The difference to the count at arrival: 3 buildings then and 4 now makes 1.
    visit_.built = progress != nullptr ? progress->BuiltCellsCount() - builtAtArrival_ : 0;
    visit_.money = game::PlayerWallet::GetCurrency(game::Currency::Money);
    cityVisits_.push_back(visit_);
    // Entering the phase again restarts its clock, so the time spent in the city does not count as
    // loading time.
    Enter(Phase::WaitingForLevel);
}

// Looking at the screen -----------------------------------------------------------------------------

game::Enemy* AutoplayBot::ChooseTarget(glm::vec2& pixel) const
{
    // Needs a live player, which Fight has checked before calling.
    const game::Player* player = player_.Get();
    const int index = player->currentControlPointIndex();
    const auto& points = player->ControlPoints();
    // An index outside the list means there is no point to fight at, hence no target.
    if (index < 0 || index >= static_cast<int>(points.size()))
        return nullptr;
    const game::ControlPoint* point = points[static_cast<std::size_t>(index)].Get();
    if (point == nullptr)
        return nullptr;
    const glm::vec3 from = player->transform().position();
    game::Enemy* nearest = nullptr;
    float nearestDistance = 0.0f;
    glm::vec2 seen{0.0f};
    // Picks the nearest living enemy that can be touched. The pixel is written along with each new
    // nearest one, so it belongs to the enemy returned and stays untouched when there is none.
    for (const auto& entry : point->AllEnemies()) {
        auto* enemy = dynamic_cast<game::Enemy*>(entry.Get());
        if (enemy == nullptr || !enemy->IsAlive() || enemy->IsCollected() || !ScreenPointOf(*enemy, seen))
            continue;
        const float distance = glm::length(enemy->Position() - from);
        if (nearest == nullptr || distance < nearestDistance) {
            nearest = enemy;
            nearestDistance = distance;
            pixel = seen;
        }
    }
    return nearest;
}

bool AutoplayBot::ScreenPointOf(const game::Enemy& enemy, glm::vec2& pixel) const
{
    const engine::Camera* view = player_ ? player_->Camera() : nullptr;
    if (view == nullptr)
        return false;
    // A boss with a visible laser is aimed at there; the chest is the fallback.
    if (TurretPointOf(enemy, pixel))
        return true;
    const glm::vec3 screen = view->WorldToScreenPoint(enemy.Position() + glm::vec3(0.0f, kChestHeight, 0.0f));
    const glm::vec2 size = engine::Screen::size();
    // Points behind the camera, off the screen or in the slider's strip are refused. On a screen
    // 1920 high the strip is everything below y = 384.
    if (screen.z <= 0.0f || screen.x < 0.0f || screen.x > size.x || screen.y < size.y * kSliderShare || screen.y > size.y)
        return false;
    pixel = glm::vec2(screen);
    return true;
}

bool AutoplayBot::TurretPointOf(const game::Enemy& enemy, glm::vec2& pixel) const
{
    const auto* robot = dynamic_cast<const game::BossRobot*>(&enemy);
    const engine::Camera* view = player_ ? player_->Camera() : nullptr;
    if (robot == nullptr || view == nullptr)
        return false;
    const glm::vec3 from = player_->transform().position();
    const glm::vec2 size = engine::Screen::size();
    float nearestDistance = 0.0f;
    bool found = false;
    // Takes the active laser nearest to the player among those that pass the same screen limits as
    // a chest point.
    for (const auto& entry : robot->ActiveLasers()) {
        const game::RoboLaser* laser = entry.Get();
        if (laser == nullptr || !laser->gameObject().activeInHierarchy())
            continue;
        const glm::vec3 screen = view->WorldToScreenPoint(laser->transform().position());
        if (screen.z <= 0.0f || screen.x < 0.0f || screen.x > size.x || screen.y < size.y * kSliderShare || screen.y > size.y)
            continue;
        const float distance = glm::length(laser->transform().position() - from);
        if (!found || distance < nearestDistance) {
            found = true;
            nearestDistance = distance;
            pixel = glm::vec2(screen);
        }
    }
    return found;
}

// One shield that ignores the held gun is enough, wherever it sits among the enemy's children. The
// list is a member so that its storage can be reused between calls.
bool AutoplayBot::ShieldIgnoresHeldGun(const game::Enemy& enemy)
{
    shields_.clear();
    enemy.gameObject().GetComponentsInChildren(shields_);
    return std::any_of(shields_.begin(), shields_.end(), [this](const game::Shield* shield) { return HeldGunIs(shield->ignoredGun); });
}

bool AutoplayBot::HeldGunIs(game::GunType gun) const
{
    const game::Gun* held = holder_ ? holder_->CurrentGun() : nullptr;
    // With no gun in hand this is false for whatever type is asked.
    return held != nullptr && held->gunType == gun;
}

std::vector<game::GunType> AutoplayBot::UsableGuns() const
{
    std::vector<game::GunType> usable;
    const game::GunsHolder* holder = holder_.Get();
    if (holder == nullptr)
        return usable;
    // Walking the bot's own list, not the holder's, gives a fixed order, on which both the seeded
    // pick and the switch to the next gun depend. A gun must be in the holder and also be usable.
    for (game::GunType gun : kElementGuns) {
        const bool held = std::any_of(holder->guns.begin(), holder->guns.end(),
                                      [gun](const engine::Ref<game::Gun>& g) { return g && g->gunType == gun; });
        if (held && game::GunProgressionQueries::IsUsable(gun))
            usable.push_back(gun);
    }
    return usable;
}

// Following the hints ---------------------------------------------------------------------------------

AutoplayBot::HintAdvice AutoplayBot::FollowHints(game::Enemy*& target, glm::vec2& pixel) const
{
    HintAdvice advice;
    // The tap hint's hand points at an enemy: that one is tapped first.
    if (const auto* tapHint = engine::FindObjectOfType<game::TutorialHand_TapBlinkOnEnemy>()) {
        glm::vec2 seen{0.0f};
        if (game::Enemy* hinted = tapHint->followEnemy.Get(); hinted != nullptr && hinted->IsAlive() && ScreenPointOf(*hinted, seen)) {
            target = hinted;
            pixel = seen;
            advice.tap = true;
        }
    }
    // Both hints can apply together; Fight then taps, since it looks at tap first.
    if (engine::FindObjectOfType<game::TutorialHand_HoldLoopOnEnemies>() != nullptr)
        advice.hold = true;
    // A hint may leave only one attack working; the bot uses the one that works.
    if (!game::AttackModes::IsHoldAttackAvailable())
        advice.tap = true;
    // Checked last so that it overrules the hints: with taps switched off the bot holds, whatever
    // was advised above.
    if (!game::AttackModes::IsTapAttackAvailable()) {
        advice.tap = false;
        advice.hold = true;
    }
    return advice;
}

// Acting on the game -----------------------------------------------------------------------------------

void AutoplayBot::SwitchGun(game::GunType gun)
{
    // The change goes through the gun slider as a player's tap, once the slider shows.
    wantedGun_ = gun;
    // Starts the settling time from the request, so Fight does not attack straight after it.
    gunChangedAt_ = engine::Time::unscaledTime();
}

void AutoplayBot::SwitchToNextGun()
{
    const std::vector<game::GunType> usable = UsableGuns();
    const game::Gun* held = holder_ ? holder_->CurrentGun() : nullptr;
    if (usable.empty() || held == nullptr)
        return;
    const auto at = std::find(usable.begin(), usable.end(), held->gunType);
    // The next gun in the list, wrapping at its end: with three guns the one at 1 leads to 2, and
    // the one at 2 to 3 % 3 = 0. A held gun that is not in the list leads to the first.
    const std::size_t next = at == usable.end() ? 0 : static_cast<std::size_t>(at - usable.begin() + 1) % usable.size();
    SwitchGun(usable[next]);
}

void AutoplayBot::Press(glm::vec2 pixel)
{
    // A shot is a new press, so a hold of 70 Acts counts as one.
    if (!pressed_)
        ++current_.shots;
    pressed_ = true;
    ++heldFrames_;
    releasedFrames_ = 0;
    engine::Input::SetPointer(true, pixel);
}

void AutoplayBot::Release()
{
    // Lifts at the last touch position, so that the release adds no movement. Without a press of
    // its own it sends nothing, and calling it twice does no harm.
    if (pressed_)
        engine::Input::SetPointer(false, engine::Input::touchPosition());
    pressed_ = false;
    heldFrames_ = 0;
}

// True means that the touch was sent, not that the button has reacted. A null or inactive button,
// or one without a rectangle, gives false and sends nothing.
bool AutoplayBot::TapButton(const engine::Button* button)
{
    if (button == nullptr || !button->gameObject().activeInHierarchy())
        return false;
    const auto* rect = button->GetComponent<engine::RectTransform>();
    if (rect == nullptr)
        return false;
    // A finger still down from the fight (a loss can come mid-hold) would make this a drag from
    // wherever it was, and the button only clicks for a touch that began on it. The lift and the
    // press reach the UI in this order within the coming frame.
    TapAt(rect->screenRect().center());
    return true;
}

void AutoplayBot::TapAt(glm::vec2 pixel)
{
    // Ends a fight's hold first, then presses without setting pressed_, so the tap is not counted
    // as a shot. The lift is left to the next Act.
    Release();
    engine::Input::SetPointer(true, pixel);
    releasePending_ = true;
}

// Reports ----------------------------------------------------------------------------------------------

std::string AutoplayBot::Line(const LevelResult& result)
{
    // One line per attempt, with enemies as defeated/total and upgrades as damage/money/health,
    // for example "enemies 7/9" and "upgrades 2/0/1".
    return fmt::format("shown level {} ({}) {} {:.1f}s enemies {}/{} shots {} hits-taken {} money {} upgrades {}/{}/{}", result.shownLevel,
                       result.scene, OutcomeWord(result.outcome), result.seconds, result.enemiesDefeated, result.enemiesTotal, result.shots,
                       result.hitsTaken, result.money, result.upgrades[0], result.upgrades[1], result.upgrades[2]);
}

std::string AutoplayBot::Line(const CityVisit& visit)
{
    return fmt::format("city visit {} built {} collected {} money {}", visit.number, visit.built, visit.collected, visit.money);
}

// Sums up the reported attempts. A run that stopped early shows fewer results than levels asked
// for, such as "autoplay 3 of 5 levels", and the seconds include the time in menus.
std::string AutoplayBot::Summary() const
{
    const auto count = [this](LevelOutcome outcome) {
        return std::count_if(results_.begin(), results_.end(), [outcome](const LevelResult& r) { return r.outcome == outcome; });
    };
    double seconds = 0.0;
    for (const LevelResult& result : results_)
        seconds += result.seconds;
    return fmt::format("autoplay {} of {} levels: {} won, {} lost, {} timed out, {:.1f}s of play{}", results_.size(), options_.levels,
                       count(LevelOutcome::Won), count(LevelOutcome::Lost), count(LevelOutcome::TimedOut), seconds,
                       hung_ ? " (hung)" : "");
}

} // namespace bot
