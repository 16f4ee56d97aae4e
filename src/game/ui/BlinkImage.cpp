#include "game/ui/BlinkImage.h"

#include "engine/core/Log.h"
#include "engine/data/TypeRegistry.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"

namespace game {

ENGINE_COMPONENT(BlinkImage) { type.Field("image", &BlinkImage::image).Field("blinkPeriod", &BlinkImage::blinkPeriod); }

void BlinkImage::OnEnable()
{
    if (!image)
        image = engine::Ref<engine::Image>(GetComponent<engine::Image>());
    if (!image) {
        engine::Log::Error("BlinkImage on '{}' has no image to blink", gameObject().name());
        return;
    }
    if (!(blinkPeriod > 0.0f)) {
        engine::Log::Error("BlinkImage on '{}': blinkPeriod {} is not positive; the picture does not blink", gameObject().name(), blinkPeriod);
        return;
    }
    blinking_ = StartSequence(Blink());
}

void BlinkImage::OnDisable()
{
    StopSequence(blinking_);
    if (const engine::Image* picture = image.Get())
        engine::Tweens::Kill(*picture);
}

engine::Sequence BlinkImage::Blink()
{
    while (image) {
        co_await FadeTo(0.0f);
        co_await FadeTo(1.0f);
    }
}

engine::Sequence BlinkImage::FadeTo(float alpha)
{
    engine::Image* picture = image.Get();
    if (picture == nullptr)
        co_return;
    const engine::Ref<engine::Image> handle(picture);
    const engine::Tween fade = engine::Tweens::ToFloat(
        [handle] { return handle ? handle->color().a : 0.0f; },
        [handle](float value) {
            if (engine::Image* target = handle.Get()) {
                engine::Color color = target->color();
                color.a = value;
                target->SetColor(color);
            }
        },
        alpha, blinkPeriod / 2.0f, picture);
    co_await engine::Wait::Until([fade] { return !fade.IsActive(); });
}

} // namespace game
