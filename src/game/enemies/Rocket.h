#pragma once

#include "game/enemies/EnemyProjectile.h"

namespace engine {
class GameObject;
}

namespace game {

class ExplosiveBarrel;

// An enemy's pooled rocket: touching the player's body costs `playerDamage` points once per
// flight and it flies on; its warhead explodes when an element touches it or it hits something
// hard. Every launch arms a fresh warhead.
class Rocket : public EnemyProjectile {
public:
    Rocket() : EnemyProjectile(kDefaultSpeed) {}

    // Data
    int playerDamage = 1;
    float explosionVFXScale = 1.0f;
    engine::Ref<ExplosiveBarrel> explosive;

    void Launch() override;

    // Fire, ice, poison and lightning set the warhead off at once.
    void Fire(float fullEffectDamage, float effectTime) override;
    void Conduct(float fullEffectDamage, float effectTime) override;
    // Swells by 2 on every axis over 0.5 s and sets the warhead off then; every call repeats it.
    void Inflate(float inflationStep, float effectTime) override;

    [[nodiscard]] bool AlreadyDamaged() const { return alreadyDamaged_; }

protected:
    void Awake() override;
    void OnDestroy() override;
    void OnTriggerEnter(engine::Collider& other) override;
    void ForgetFlight() override { alreadyDamaged_ = false; }

private:
    static constexpr float kDefaultSpeed = 8.0f;

    void Explode();
    void ScaleExplosion(engine::GameObject& effect);

    bool alreadyDamaged_ = false;
};

} // namespace game
