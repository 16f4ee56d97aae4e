#pragma once

#include <cstdint>
#include <string_view>

#include "engine/core/Ref.h"
#include "engine/scene/Behaviour.h"
#include "game/ads/RewardedVideoPlacement.h"

namespace engine {
class Button;
class GameObject;
class Text;
} // namespace engine

namespace game {

class RewardedPanel;

// The main screen's daily chest: once a run of the app, and at most once a day after the last
// collection, a closed chest that a rewarded video opens. The first video pays dailyReward and
// stores the day at once, so ending the app before the rest of the panel loses nothing. A
// second video, taken while the countdown runs, raises the pay to the countdown's value at the
// press times dailyReward; only the difference is paid then. Declining the second video keeps
// what the first paid; declining the first pays nothing and keeps the offer for the next run.
//
// Never offered on the first launch or the first shown level, nor without a ready video (the
// run then looks again in the next scene).
class DailyRewardPanel : public engine::Behaviour {
public:
    // The ad network knows no placement of the daily chest; its videos report as a level's
    // winnings, which they resemble.
    static constexpr RewardedVideoPlacement kPlacement = RewardedVideoPlacement::End_Level_Winnings;
    static constexpr std::string_view kGetTextAfterOpening = "Get  ";

    engine::Ref<engine::GameObject> container;
    engine::Ref<RewardedPanel> rewardedPanel;
    engine::Ref<engine::GameObject> counterText;
    engine::Ref<engine::Text> getText;
    engine::Ref<engine::GameObject> closedChestImage;
    engine::Ref<engine::GameObject> openedChestImage;
    engine::Ref<engine::Text> rewardText;
    engine::Ref<engine::Button> nextButton;
    int dailyReward = 100;

    void TryShowPanel();
    void GetReward();
    void GetMultipliedReward();
    // Pays what `reward` adds to what was already paid, once, and hides the panel.
    void Close(int reward);

    [[nodiscard]] bool IsShowing() const;
    [[nodiscard]] int MultipliedReward() const { return multipliedReward; }
    // The closed chest is offered: the first video has not paid yet.
    [[nodiscard]] bool OffersChest() const { return IsShowing() && !opened_; }
    // The opened chest offers its second video, or its next button shows.
    [[nodiscard]] bool OffersMultiplier() const { return IsShowing() && opened_; }

protected:
    void Awake() override;
    void OnDestroy() override;
    void OnApplicationQuit() override;

private:
    [[nodiscard]] bool MayOffer() const;
    void OpenChest();
    void ShowMultipliedReward();
    void PressNext();
    void ShowReward(std::int64_t amount) const;

    int multipliedReward = 0;
    std::int64_t paid_ = 0;
    bool opened_ = false;
    bool closed_ = false;
};

} // namespace game
