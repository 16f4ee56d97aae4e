#include "game/player/InputManager.h"

#include "engine/data/TypeRegistry.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/scene/ExecutionOrder.h"

namespace game {

ENGINE_COMPONENT(InputManager) { type.Field("invertVertical", &InputManager::invertVertical); }

namespace {

constexpr float kSmallestMovement = 0.00001f;
const glm::vec2 kScreenCentre{0.5f, 0.5f};

// Before every reader of the finger's movement.
constexpr int kInputExecutionOrder = -100;
[[maybe_unused]] const bool kOrdered = (engine::ExecutionOrder::Set<InputManager>(kInputExecutionOrder), true);

} // namespace

void InputManager::Start() { camera_ = engine::Camera::main(); }

void InputManager::OnDestroy()
{
    // The shared values outlive the scene; the next scene starts from rest.
    inputDelta_ = glm::vec2(0.0f);
    inputDeltaNormalized_ = glm::vec2(0.0f);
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
    if (engine::Input::touchBegan())
        lastMousePosition_ = CentredTouch();
    if (!engine::Input::touchDown())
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
