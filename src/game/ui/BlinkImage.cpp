/*
 * Blinks a picture by tweening its alpha to zero and back without end. Enabling checks the data
 * and builds the tween, and disabling kills it.
 */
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
    // The image found on the same object is kept, so later enables skip the search.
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
    // The callbacks hold a reference to the picture and test it on each call, as it may be
    // destroyed while the tween still runs.
    const engine::Ref<engine::Image> handle(image);
    // The tween covers one direction only, hence half the period: a blinkPeriod of 1.0 fades out
    // in 0.5 s and Yoyo brings the alpha back in the next 0.5 s.
    blinking_ = engine::Tweens::ToFloat(
                    [handle] {
                        const engine::Image* picture = handle.Get();
                        return picture != nullptr ? picture->color().a : 0.0f;
                    },
                    [handle](float alpha) {
                        if (engine::Image* picture = handle.Get()) {
                            engine::Color color = picture->color();
                            color.a = alpha;
                            picture->SetColor(color);
                        }
                    },
                    0.0f, blinkPeriod / 2.0f, image.Get())
                    .SetLoops(-1, engine::LoopType::Yoyo);
}

// Each enable builds a new tween; without this the old one would go on writing the same alpha.
void BlinkImage::OnDisable() { blinking_.Kill(); }

} // namespace game
