#pragma once

#include "engine/core/Ref.h"
#include "engine/scene/Behaviour.h"
#include "engine/tween/Tween.h"

namespace engine {
class Image;
}

namespace game {

// A picture that fades out and in again for as long as it is enabled: half the period each way,
// as one tween played forwards and backwards in turn.
// A period that is not positive is bad data: the picture stays as it is (logged).
class BlinkImage : public engine::Behaviour {
public:
    engine::Ref<engine::Image> image;
    float blinkPeriod = 1.0f; // seconds of game time

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    engine::Tween blinking_;
};

} // namespace game
