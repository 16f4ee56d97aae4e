#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <optional>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "game/GameTypes.h"

namespace engine {
class Button;
class Scene;
} // namespace engine

namespace game {
class City;
class Enemy;
class GunsHolder;
class LevelFinishWindow;
class Observer;
class Player;
class RewardedPanel;
class Shield;
} // namespace game

namespace bot {

struct AutoplayOptions {
    // Level attempts to play; a lost attempt counts and is followed by a restart.
    int levels = 3;
    // Taps start and then never attacks: the level is lost on purpose.
    bool idle = false;
    // Picks the guns of the levels after the first.
    std::uint64_t seed = 0;
    // Seconds of game time an attempt (or the wait for a level) may take before the run counts
    // as hung.
    double levelTimeLimit = 300.0;
};

enum class LevelOutcome { Won, Lost, TimedOut };

struct LevelResult {
    int shownLevel = 0;
    std::string scene;
    LevelOutcome outcome = LevelOutcome::Won;
    double seconds = 0.0;
    int enemiesDefeated = 0;
    int enemiesTotal = 0;
    int shots = 0;
    int hitsTaken = 0;
    int money = 0; // the wallet once the level's reward was paid (at the loss for a lost attempt)
    std::array<int, 3> upgrades{}; // stored damage, money bonus and health levels at the report
};

// One visit to the city: buildings bought, coins collected, and the wallet when it left.
struct CityVisit {
    int number = 0;
    int built = 0;
    int collected = 0;
    int money = 0;
};

// Plays the game from boot as a player would: it looks at the screen (the scene's state), and
// acts only through the touch input and button presses. It taps the start button, holds on the
// screen point of the nearest living enemy of the point the player stands at (taps, with the
// push guns), lets go now and then (which throws what telekinesis holds), switches guns the way the number keys do when a
// shield ignores the held gun or a fight stalls, and presses restart after a loss. After a win
// it plays through the level-end windows: multiply on even shown levels (closing the video when
// it offers its close button), "no thanks" on odd ones, then the button that leads on. It takes
// the city offer when it comes, and opens the city from a main screen whose launcher shows mined
// coins; in the city it collects, buys one building when the money suffices, and fights on.
// Chest keys lie on the route, so it collects them by walking; it opens chests while the chests
// window shows, takes the video for more keys, takes the daily chest with both videos and closes
// the valentine gift.
//
// It follows the hints of the first levels: the tap hint's enemy is tapped first, a hold hint
// is held, and an attack that a hint switches off is not used.
//
// Drive it with Act() before every engine frame; it is done when Finished() says so.
class AutoplayBot {
public:
    explicit AutoplayBot(AutoplayOptions options);
    ~AutoplayBot();
    AutoplayBot(const AutoplayBot&) = delete;
    AutoplayBot& operator=(const AutoplayBot&) = delete;

    // Loads the boot scene; false when it cannot be loaded.
    [[nodiscard]] bool Boot();
    // The bot's touches for the coming frame.
    void Act();

    [[nodiscard]] bool Finished() const { return phase_ == Phase::Finished; }
    // Every attempt ended (won or lost) and nothing hung.
    [[nodiscard]] bool Succeeded() const;
    [[nodiscard]] const std::vector<LevelResult>& Results() const { return results_; }
    // Game seconds since the current attempt began; negative between levels.
    [[nodiscard]] double SecondsIntoLevel() const;
    // Seconds since the current level was won, while the bot looks at its windows; else negative.
    [[nodiscard]] double SecondsSinceWin() const { return phase_ == Phase::Won ? SecondsInPhase() : -1.0; }
    // Frames the finger has been held on an enemy without a break (0 when up).
    [[nodiscard]] int HeldFrames() const { return heldFrames_; }
    // Seconds the bot has been looking at the shop with its newest gun shown; else negative.
    [[nodiscard]] double SecondsLookingAtShop() const;

    [[nodiscard]] static std::string Line(const LevelResult& result);
    [[nodiscard]] const std::vector<CityVisit>& CityVisits() const { return cityVisits_; }
    [[nodiscard]] static std::string Line(const CityVisit& visit);
    [[nodiscard]] std::string Summary() const;

private:
    enum class Phase { WaitingForLevel, LookingAtMenu, Fighting, Won, Lost, Finished };

    void OnSceneLoaded(const engine::Scene& scene);
    void WatchHub();
    void UnwatchHub();
    void BeginAttempt();
    void EndAttempt(LevelOutcome outcome);
    void Enter(Phase phase);
    [[nodiscard]] double SecondsInPhase() const;

    void LookAtMenu();
    // The main screen's shopping before start, one tap a look, once per attempt; true while it
    // is not done.
    bool ShopBeforeStart();
    bool MenuStep(int step);
    bool BuyCheapestUpgrade();
    bool OpenShop();
    bool ShowGunsTab();
    bool PreviewNewestOwnedGun();
    bool ChooseGunBeforeShopAgain();
    bool CloseShop();
    void Fight();
    void AfterWin();
    void TakeOffer(const game::LevelFinishWindow& finish);
    void CloseFinishedAd();
    [[nodiscard]] bool WaitsOutPause();
    void AfterLoss();
    void Report();

    // What the hints on screen ask for: the tap hint's enemy is tapped first, a hold hint is held,
    // and an attack the hints switch off is not used.
    struct HintAdvice {
        bool tap = false;
        bool hold = false;
    };
    [[nodiscard]] HintAdvice FollowHints(game::Enemy*& target, glm::vec2& pixel) const;

    // The nearest living enemy of the player's point that is on screen, and where.
    [[nodiscard]] game::Enemy* ChooseTarget(glm::vec2& pixel) const;
    [[nodiscard]] bool ScreenPointOf(const game::Enemy& enemy, glm::vec2& pixel) const;
    // The robot boss is fought through its turrets: where the nearest live one shows.
    [[nodiscard]] bool TurretPointOf(const game::Enemy& enemy, glm::vec2& pixel) const;
    [[nodiscard]] bool ShieldIgnoresHeldGun(const game::Enemy& enemy);
    [[nodiscard]] bool HeldGunIs(game::GunType gun) const;
    [[nodiscard]] std::vector<game::GunType> UsableGuns() const;
    void SwitchGun(game::GunType gun);
    // Drags the gun slider towards the gun asked for by SwitchGun, a finger's drag over a few
    // frames; true while the finger is on the slider.
    bool DragSliderTowardsWantedGun();
    // The arena's gun offer: one of the offered guns, by the seed; true while the offer shows.
    bool PickOfferedGun();
    void SwitchToNextGun();
    // The gun progress window after a win (and while the next level loads, for an offer made
    // after a video): its offer on every third shown level, else the way on; true while it shows.
    bool GoOnFromGunProgress();
    // An offer panel's answer: the offer on every third shown level, else "no thanks" once it
    // shows; true when a button was pressed.
    bool AnswerOffer(const game::RewardedPanel& offer);
    // The hand skin trial offered as the level opens: true while it shows.
    bool AnswerHandSkinTrial();
    // The won level's line is written once the bot has answered its last window.
    void LeaveWonLevel();

    // The city offer and the city itself: true while the bot is busy there.
    bool VisitCity();
    // From the level's main screen when the city has coins ready, once per shown level.
    bool VisitCityFromMenu();
    void ActInCity(const game::City& city);
    void LeaveCity(const game::City& city);

    // The polymorph event's bonus offers on the main screen: true while the bot is busy with them.
    bool AnswerBonusOffers();
    // The chests window after a win; the daily chest and the valentine gift on the main screen:
    // true while one shows.
    bool OpenChests();
    bool TakeDailyReward();
    [[nodiscard]] bool RewardTapDue();

    void Press(glm::vec2 pixel);
    void Release();
    // A tap on a button: a finger still held is lifted first, then down now, up on the next Act.
    bool TapButton(const engine::Button* button);
    void TapAt(glm::vec2 pixel);

    AutoplayOptions options_;
    Phase phase_ = Phase::WaitingForLevel;
    double phaseStart_ = 0.0;
    bool hung_ = false;

    engine::Event<const engine::Scene&>::HandlerId sceneLoadedHandler_ = 0;
    bool levelLoaded_ = false;

    engine::Ref<game::Observer> hub_;
    struct HubHandlers {
        std::uint64_t defeated = 0;
        std::uint64_t damaged = 0;
        std::uint64_t won = 0;
        std::uint64_t lost = 0;
    } hubHandlers_;
    engine::Ref<game::Player> player_;
    engine::Ref<game::GunsHolder> holder_;
    LevelResult current_;
    double attemptStart_ = -1.0;
    std::vector<LevelResult> results_;
    bool offerTaken_ = false;

    bool pressed_ = false;
    bool releasePending_ = false;
    int heldFrames_ = 0;
    int releasedFrames_ = 0;
    double lastProgressTime_ = 0.0;
    int defeatedAtLastProgress_ = 0;
    double gunChangedAt_ = -1.0;
    std::optional<game::GunType> wantedGun_;
    // A drag on the gun slider under way: from, to (pixels) and the frames gone, -1 for none.
    glm::vec2 sliderDragFrom_{0.0f};
    glm::vec2 sliderDragTo_{0.0f};
    int sliderDragFrame_ = -1;
    std::size_t shoppedAttempt_ = static_cast<std::size_t>(-1);
    int menuStep_ = 0;
    double nextMenuTap_ = 0.0;
    double gunShownInShopAt_ = -1.0;
    std::optional<game::GunType> gunBeforeShop_;
    std::vector<game::Shield*> shields_; // kept between frames: the look at a target allocates nothing

    std::vector<CityVisit> cityVisits_;
    CityVisit visit_;
    double cityArrival_ = -1.0; // unscaled time the bot first saw the city of this visit; negative outside
    int builtAtArrival_ = 0;
    int cellTaps_ = 0;
    bool leavingCity_ = false;
    int launcherVisitLevel_ = 0;
    double lastCollection_ = -1.0e9;

    bool bonusOfferTaken_ = false;
    double nextRewardTap_ = 0.0; // unscaled time of the next tap on a reward screen
};

} // namespace bot
