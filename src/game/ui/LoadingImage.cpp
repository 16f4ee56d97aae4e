/*
 * Turns a picture in steps for as long as the component is enabled. OnEnable finds the
 * RectTransform and starts the Turn sequence, and OnDisable stops it through the stored handle.
 */
#include "game/ui/LoadingImage.h"

#include "engine/core/Log.h"
#include "engine/data/TypeRegistry.h"
#include "engine/math/Math.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/RectTransform.h"

namespace game {

ENGINE_COMPONENT(LoadingImage) { type.Field("rectTransform", &LoadingImage::rectTransform); }

void LoadingImage::OnEnable()
{
    // A reference set in the data wins; otherwise the RectTransform on the same object is used and
    // kept for later enables.
    if (!rectTransform)
        rectTransform = engine::Ref<engine::RectTransform>(GetComponent<engine::RectTransform>());
    if (!rectTransform) {
        engine::Log::Error("LoadingImage on '{}' has no rectTransform to turn", gameObject().name());
        return;
    }
    turning_ = StartSequence(Turn());
}

void LoadingImage::OnDisable() { StopSequence(turning_); }

engine::Sequence LoadingImage::Turn()
{
    const glm::quat step = engine::Euler({0.0f, 0.0f, kStepDegrees});
    while (engine::RectTransform* rect = rectTransform.Get()) {
        engine::Transform& turned = rect->transform();
        // Each step builds on the current rotation, so re-enabling continues from the angle last
        // reached. At -10 degrees a step, 36 steps of 0.2 s make the full turn.
        turned.SetLocalRotation(turned.localRotation() * step);
        co_await engine::Wait::RealSeconds(kStepSeconds);
    }
}

} // namespace game
