#pragma once

#include "engine/core/Ref.h"
#include "engine/scene/Behaviour.h"

namespace engine {
class CanvasGroup;
class GameObject;
} // namespace engine

namespace game {

// One gift of the valentine panel; a received gift shows its checkmark and dims.
class ValentineGift : public engine::Behaviour {
public:
    static constexpr float kReceivedAlpha = 0.5f;

    engine::Ref<engine::GameObject> receivedCheckmark;
    engine::Ref<engine::CanvasGroup> canvasGroup;

    void SetAsReceived();
};

} // namespace game
