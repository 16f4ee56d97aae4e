#pragma once

#include "engine/core/Ref.h"
#include "engine/math/Math.h"
#include "engine/scene/Behaviour.h"
#include "game/GameTypes.h"

namespace engine {
class Button;
class GameObject;
class Image;
} // namespace engine

namespace game {

// One gun of the gun slider. A gun the player may not use yet stays on the strip under its lock
// and refuses the press; the lock is decided once per scene, when the slider is filled.
class GunButton : public engine::Behaviour {
public:
    static constexpr engine::Color kSelectedTint{1.0f, 1.0f, 1.0f, 1.0f};
    static constexpr engine::Color kIdleTint{1.0f / 3.0f, 1.0f / 3.0f, 1.0f / 3.0f, 1.0f};

    // Data
    engine::Ref<engine::Button> button;
    engine::Ref<engine::Image> image;
    // Shown over a locked gun; optional.
    engine::Ref<engine::GameObject> lockMark;

    // Takes the gun with its picture and lock; the press is bound once, however often this runs.
    void Initialize(GunType gunType);
    // The same for a gun offered between the waves of an arena: it needs not be owned, so it has
    // no lock.
    void InitializeOffered(GunType gunType);
    // The press: stores the gun as the selection and raises the gun change, then the player's
    // choice. Nothing for a locked gun or the gun already selected.
    void OnChangeGun();
    void SetColorAsSelected(bool selected);

    [[nodiscard]] GunType Gun() const { return gunType_; }
    [[nodiscard]] bool IsLocked() const { return isLocked_; }

protected:
    void OnDestroy() override;

private:
    void Take(GunType gunType, bool locked);

    GunType gunType_ = GunType::FireGun;
    bool isLocked_ = false;
    bool bound_ = false;
};

} // namespace game
