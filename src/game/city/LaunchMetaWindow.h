#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "game/ui/WindowBase.h"

namespace engine {
class Button;
}

namespace game {

class Observer;

// The full-screen offer of the city at the end of a won level, on a schedule of shown levels:
// every second level at first, every eighth from the third visit on. Going to the city counts
// the won level as left (the level sequence and the shown number move on) and opens the city;
// "no thanks", or an offer that is not due, goes on to the next level.
class LaunchMetaWindow : public WindowBase {
public:
    static constexpr std::int32_t InitialShowWindowPeriod = 2;
    static constexpr std::int32_t SetFinalPeriodAfterShowWindowCount = 3;
    static constexpr std::int32_t FinalShowWindowPeriod = 8;

    std::vector<engine::Ref<engine::Button>> _goToCityButtons;
    engine::Ref<engine::Button> _noThanksButton;

    void Show() override;
    void Hide() override;
    [[nodiscard]] bool CanShow() const;
    void GoToCity();

    // x is a of the progression, or a later member: x - a a positive whole multiple of d; with
    // d = 0 only a itself.
    [[nodiscard]] static bool IsAPMember(std::int64_t a, std::int64_t d, std::int64_t x);

    // What the run has seen so far: next-level loads asked for in level scenes, and the scene
    // that was replaced last.
    [[nodiscard]] static int RegularLevelsPassed() { return regularLevelsPassed_; }
    [[nodiscard]] static const std::string& PreviousSceneName() { return previousSceneName_; }
    // A fresh run: nothing passed yet, coming from the boot scene (and the watch of scene
    // changes added again, for an engine whose handlers were cleared).
    static void StartRun();

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    static void WatchSceneChanges();
    static void CountPassedLevel() { ++regularLevelsPassed_; }
    // The hub takes member handlers only; this one stands for the run's counter.
    void OnLoadNextScene() { CountPassedLevel(); }

    engine::Ref<Observer> hub_;
    // The level number this scene shows: the win moves the saved number on before the offer.
    int shownLevel_ = 1;
    bool goingToCity_ = false;

    static inline int regularLevelsPassed_ = 0;
    static inline std::string previousSceneName_ = "0Preload";
    static inline bool watchingScenes_ = false;
    static inline std::uint64_t sceneWatch_ = 0;
};

} // namespace game
