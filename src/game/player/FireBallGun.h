#pragma once

#include "engine/core/Ref.h"
#include "game/player/Gun.h"

namespace game {

class FireShot;

// Held, it grows a fire ball in front of the muzzle by `scaleStep` a frame up to `maxScale`;
// when the touch ends it throws the ball at the point under the finger, where it explodes at the
// end of its flight. A tap alone does nothing.
class FireBallGun : public Gun {
public:
    static constexpr float kRise = 0.5f;
    static constexpr float kLead = 2.0f;

    static constexpr float kDefaultScaleStep = 0.02f;
    static constexpr float kDefaultMaxScale = 2.0f;

    float scaleStep = kDefaultScaleStep; // per frame of the hold
    float maxScale = kDefaultMaxScale;

    void Fire() override;
    // Throws the ball being grown, if any.
    void ResetGun() override;

    [[nodiscard]] FireShot* currentFireBullet() const { return currentFireBullet_.Get(); }
    [[nodiscard]] FireShot* previousFireBullet() const { return previousFireBullet_.Get(); }
    [[nodiscard]] float currentScale() const { return currentScale_; }

protected:
    void Awake() override;
    void OnDisable() override;

private:
    void Launch();

    engine::Ref<FireShot> currentFireBullet_;
    engine::Ref<FireShot> previousFireBullet_;
    float currentScale_ = 0.0f;
};

} // namespace game
