#pragma once

#include <vector>

#include "engine/clock/DateTime.h"
#include "engine/core/Ref.h"
#include "engine/scene/Behaviour.h"

namespace engine {
class Button;
class GameObject;
class Transform;
} // namespace engine

namespace game {

class ValentineGift;

// The valentine event's gifts, one per calendar day from the third shown level on: 1000
// Money, then 5000 Money, then the valentine gun. The sequence ends with the gun, however it
// was had.
//
// A gift is paid in the same step that records it (index and date), so no scene change or
// ended app between the two loses or repeats it; only the flying coins come a second later.
// "Today" is a calendar date. A stored date later than now (the clock moved back) counts as
// now; a date that cannot be read counts as two days ago and is logged.
class ValentineDailyReward : public engine::Behaviour {
public:
    static constexpr int kFirstGiftMoney = 1000;
    static constexpr int kSecondGiftMoney = 5000;
    static constexpr int kGunGiftIndex = 2;
    static constexpr int kFirstLevelWithGifts = 3;
    static constexpr float kCoinsDelaySeconds = 1.0f;
    static constexpr float kCoinsFlightSeconds = 1.0f;

    engine::Ref<engine::GameObject> container;
    engine::Ref<engine::Transform> coinsMoveTo;
    std::vector<engine::Ref<ValentineGift>> gifts;
    engine::Ref<engine::Button> closeButton;

    [[nodiscard]] static bool IsReceivedGiftToday(engine::DateTime now);
    [[nodiscard]] static bool AlreadyHasValentineGun();
    void GiveReward();
    void Hide();

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    [[nodiscard]] static engine::DateTime LastGivenGiftDateTime(engine::DateTime now);
    void MarkReceived(int giftCount);
    void GiveMoney(int value);
    void UnlockValentineGun();
    engine::Sequence FlyCoins();

    engine::Ref<engine::Transform> coinsMoveFrom;
};

} // namespace game
