#pragma once

#include <limits>
#include <string_view>

#include "engine/core/Ref.h"
#include "engine/tween/Tweens.h"
#include "game/player/Gun.h"
#include "game/player/ShotSteps.h"

namespace game {

class StreamedGunVisual;

// The polymorph and valentine guns: held, they fire a single shot every `_shootPeriod` seconds
// from the first frame of the hold, at the point under the finger; every shot leaves from the
// other side of the muzzle than the last, the first from the right. The visual is optional.
class AlternatingShotGun : public Gun {
public:
    static constexpr float kSideOffset = 0.5f;
    static constexpr float kRise = 0.5f;
    static constexpr float kLead = 2.0f;
    static constexpr float kGrowSeconds = 0.2f;
    static constexpr float kDefaultShootPeriod = 0.3f;

    engine::Ref<StreamedGunVisual> _visual;
    float _shootPeriod = kDefaultShootPeriod; // 0 fires every frame

    void ResetGun() override;
    void Fire() override;

protected:
    void Awake() override;

    // A shot of type S from `poolTag` leaves from the next side, grows to full size over
    // kGrowSeconds and is launched towards `toPosition`.
    template <typename S>
    void ShotFrom(std::string_view poolTag, glm::vec3 toPosition)
    {
        const glm::vec3 start = NextShotStart();
        S* shot = ShotSteps::Spawn<S>(poolTag, start, ShotSteps::Facing(start, toPosition));
        if (shot == nullptr)
            return;
        engine::Tweens::Scale(shot->transform(), glm::vec3(1.0f), kGrowSeconds);
        shot->Launch(toPosition);
    }

private:
    // Where the next shot leaves the gun; flips the side.
    [[nodiscard]] glm::vec3 NextShotStart();
    void SetVisualEnabled(bool enabled);

    double _lastShootTime = -std::numeric_limits<double>::infinity();
    int _shotPositionSide = 0;
};

} // namespace game
