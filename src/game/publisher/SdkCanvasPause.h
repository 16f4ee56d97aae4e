#pragma once

#include "engine/core/Ref.h"
#include "engine/scene/Behaviour.h"

namespace engine {
class GraphicRaycaster;
}

namespace game {

class Observer;

// Makes a canvas ignore touches while the game is paused under an ad or a publisher screen.
class SdkCanvasPause : public engine::Behaviour {
public:
    // Data; when left empty, the raycaster of the canvas this object is in.
    engine::Ref<engine::GraphicRaycaster> graphicRaycaster;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void OnGamePaused();
    void OnGameResumed();
    void SetTouchable(bool touchable);

    engine::Ref<Observer> hub_;
};

} // namespace game
