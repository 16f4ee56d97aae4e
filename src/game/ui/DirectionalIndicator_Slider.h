#pragma once

#include "engine/core/Ref.h"
#include "game/frame/MonoCached.h"

namespace engine {
class Slider;
class Text;
} // namespace engine

namespace game {

// The multiplier pointer's value: swings a UI slider back and forth between −maxAngle and
// maxAngle by `step` a frame (per frame, not per second) and reads the multiplier band it is in.
class DirectionalIndicator_Slider : public MonoCached {
public:
    int maxAngle = 180;
    int step = 4;
    engine::Ref<engine::Text> coinsText; // the level reward times the current multiplier
    bool toIncrease = true;
    bool isActive = false;
    int multiplier = 1; // until the first frame of movement

    void StartCount() { isActive = true; }
    void StopCount() { isActive = false; }
    [[nodiscard]] int FinalMultiplier() const { return multiplier; }

    // ×5 within ±50, ×4 within ±100, ×3 within ±140, ×2 beyond; a band's edge counts to the
    // inner band.
    [[nodiscard]] static int MultiplierAt(float value);

    void CustomUpdate() override;

protected:
    void Awake() override;

private:
    engine::Ref<engine::Slider> slider_;
};

} // namespace game
