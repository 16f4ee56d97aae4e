#pragma once

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/math/Math.h"
#include "engine/scene/Behaviour.h"
#include "game/progression/ChestReward.h"

namespace engine {
class Button;
class GameObject;
class Image;
} // namespace engine

namespace game {

// One chest of the rewarded chests window. A press tells OnClicked; opening shows what the
// chest held and pays it at once. A chest opens once: later presses of an opened chest are not
// told, so a key is never spent on a chest that is already open.
class ChestButton : public engine::Behaviour {
public:
    static inline const engine::Vector3 PunchScale{0.2f, 0.2f, 0.2f};
    static constexpr float kPunchSeconds = 0.3f;

    engine::Ref<engine::Button> button;
    engine::Ref<engine::Image> closedChestImage;
    engine::Ref<engine::GameObject> openedChestImage;
    engine::Ref<engine::GameObject> moneyRewardContainer;
    engine::Ref<engine::Image> gunRewardImage;
    engine::Ref<engine::Image> skinRewardImage;

    engine::Event<ChestButton&> OnClicked;

    void OpenChest(const ChestReward& reward);
    [[nodiscard]] bool IsOpened() const { return opened_; }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void Press();
    void GetMoney(const MoneyChestReward& reward);
    void GetSkin(const SkinChestReward& reward);
    void GetGun(const GunChestReward& reward);
    void Punch(engine::GameObject& shown);

    bool opened_ = false;
};

} // namespace game
