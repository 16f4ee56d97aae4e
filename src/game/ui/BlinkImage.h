#pragma once

#include "engine/core/Ref.h"
#include "engine/scene/Behaviour.h"

namespace engine {
class Image;
}

namespace game {

// A picture that fades out and in again for as long as it is enabled: half the period each way.
// A period that is not positive is bad data: the picture stays as it is (logged).
class BlinkImage : public engine::Behaviour {
public:
    engine::Ref<engine::Image> image;
    float blinkPeriod = 1.0f; // seconds of game time

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    engine::Sequence Blink();
    engine::Sequence FadeTo(float alpha);

    engine::SequenceHandle blinking_;
};

} // namespace game
