#pragma once

#include <vector>

#include "engine/core/Ref.h"
#include "game/ui/WindowBase.h"

namespace game {

class ChestButton;
class RewardedPanel;

// The chests step of the level-end chain. With three keys or more each press of a closed chest
// opens it for one key; when the keys are gone it offers three more for a rewarded video, once.
// After those are spent the window goes on a second after the last chest; declining the offer,
// or a video that fails, goes on at once. With fewer than three keys, or chests switched off, it
// goes on without showing.
//
// Going on is showing nextWindow (the city offer), or asking for the next scene without one.
// The press that spends the last key schedules the only delayed hide: presses after it, and a
// pressed chest with no keys left, change nothing.
class RewardedChestsWindow : public WindowBase {
public:
    static constexpr int kKeysToEnter = 3;
    static constexpr int kKeysForVideo = 3;
    static constexpr float kHideDelaySeconds = 1.0f;

    engine::Ref<RewardedPanel> rewardedPanel;
    std::vector<engine::Ref<ChestButton>> chestButtons;
    engine::Ref<WindowBase> nextWindow;

    void Show() override;
    void Hide() override;
    void UpdateChests(ChestButton& button);

    [[nodiscard]] bool AlreadyGotNewKeys() const { return alreadyGotNewKeys; }
    // The offer of more keys is up and not yet answered.
    [[nodiscard]] bool OffersKeys() const;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void GetChestReward(ChestButton& button);
    void OfferNextKeys();
    void TryGetNextKeys();
    void GetNextKeys();
    void GoOn();
    engine::Sequence HideLater();

    bool alreadyGotNewKeys = false;
    bool keysOffered_ = false;
    bool finalHideScheduled_ = false;
};

} // namespace game
