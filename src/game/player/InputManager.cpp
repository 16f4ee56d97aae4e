#include "game/player/InputManager.h"

#include "engine/data/TypeRegistry.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/scene/ExecutionOrder.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/PointerEvents.h"

namespace game {

ENGINE_COMPONENT(InputManager) { type.Field("invertVertical", &InputManager::invertVertical); }

namespace {

constexpr float kSmallestMovement = 0.00001f;
const glm::vec2 kScreenCentre{0.5f, 0.5f};

// Before every reader of the finger's movement.
constexpr int kInputExecutionOrder = -100;
[[maybe_unused]] const bool kOrdered = (engine::ExecutionOrder::Set<InputManager>(kInputExecutionOrder), true);

// Whether the touch at `pixel` reaches a UI element that something answers: a press, a click or
// a drag handler on it or above it. Pictures that merely take touches do not count.
bool LandsOnUIControl(glm::vec2 pixel)
{
    const engine::GameObject* hit = engine::EventSystem::RaycastUI(pixel);
    if (hit == nullptr)
        return false;
    return hit->GetComponentInParent<engine::IPointerDownHandler>() != nullptr || hit->GetComponentInParent<engine::IPointerClickHandler>() != nullptr ||
           hit->GetComponentInParent<engine::IBeginDragHandler>() != nullptr;
}

} // namespace

void InputManager::Start() { camera_ = engine::Camera::main(); }

void InputManager::OnDestroy()
{
    // The shared values outlive the scene; the next scene starts from rest.
    inputDelta_ = glm::vec2(0.0f);
    inputDeltaNormalized_ = glm::vec2(0.0f);
    touchOnUI_ = false;
}

glm::vec2 InputManager::CentredTouch() const
{
    const glm::vec2 fractions = camera_ ? engine::Input::touchViewportPosition(*camera_.Get())
                                        : engine::Input::touchPosition() / engine::Screen::size();
    return fractions - kScreenCentre;
}

void InputManager::Update()
{
    inputDelta_ = glm::vec2(0.0f);
    inputDeltaNormalized_ = glm::vec2(0.0f);
    if (engine::Input::touchBegan()) {
        lastMousePosition_ = CentredTouch();
        touchOnUI_ = LandsOnUIControl(engine::Input::touchPosition());
    }
    if (!engine::Input::touchDown() || touchOnUI_)
        return;
    const glm::vec2 position = CentredTouch();
    inputDelta_ = position - lastMousePosition_;
    if (invertVertical)
        inputDelta_.y = -inputDelta_.y;
    const float length = glm::length(inputDelta_);
    inputDeltaNormalized_ = length > kSmallestMovement ? inputDelta_ / length : glm::vec2(0.0f);
    lastMousePosition_ = position;
}

} // namespace game
