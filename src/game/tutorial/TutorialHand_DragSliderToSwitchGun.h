#pragma once

#include "engine/core/Ref.h"
#include "game/tutorial/TutorialHint.h"

namespace engine {
class GameObject;
class Image;
class RectTransform;
} // namespace engine

namespace game {

// The gun-switch hint: a hand drags across the gun slider again and again, under a highlight
// that glows green, until the player switches guns, passes the point or loses. It steps aside
// while the screen is touched.
class TutorialHand_DragSliderToSwitchGun : public TutorialHint {
public:
    // Data
    engine::Ref<engine::Image> buttonHighlight;
    engine::Ref<engine::Image> hand;
    engine::Ref<engine::RectTransform> handContainer;
    engine::Ref<engine::RectTransform> start;
    engine::Ref<engine::RectTransform> end;
    float movePeriod = 1.5f;
    engine::Ref<engine::GameObject> container;

protected:
    void Awake() override;
    void Update() override;

private:
    void HideHint();
    engine::Sequence DragAnimation();
};

} // namespace game
