#pragma once

#include <functional>

#include "engine/core/Ref.h"
#include "engine/scene/Behaviour.h"

namespace engine {
class GameObject;
class Image;
} // namespace engine

namespace game {

class Observer;
class RewardedPanel;

// The polymorph event's offer after a level: from the second level scene of a run of the app
// on, half a second after the main screen appears, it offers the next bonus level (no video).
// Accepting loads it; declining frees the cross-promotion slot and hides the panel.
class BonusLevelPanel : public engine::Behaviour {
public:
    using Callback = std::function<void()>;

    engine::Ref<engine::GameObject> container;
    engine::Ref<RewardedPanel> rewardedPanel;
    engine::Ref<engine::Image> levelImage;
    // "A new gun to win": shown while the polymorph gun is not owned.
    engine::Ref<engine::GameObject> nextNewGunBlock;
    engine::Ref<engine::Image> nextNewGunImage;

    // Panels created in this run of the app, that is level scenes started with the event on.
    static inline int currentSessionPassedLevelsCount = 0;
    static constexpr float kShowDelay = 0.5f;

    // Nothing while a level is played, in the first level scene of the run, on shown level 1, on
    // a bonus level or without a bonus level to load.
    void TryShowPanel();
    void ShowPanel(Callback onAccepted, Callback onDiscarded);
    [[nodiscard]] bool IsShown() const;

protected:
    void Awake() override;

private:
    engine::Sequence ShowLater();
    void Accept();
    void Discard();

    Callback onAccepted_;
    Callback onDiscarded_;
};

} // namespace game
