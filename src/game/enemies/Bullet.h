#pragma once

#include "game/enemies/EnemyProjectile.h"

namespace game {

// An enemy's pooled bullet: it costs the player one point when it touches the player's body,
// unless an element has turned it back.
class Bullet : public EnemyProjectile {
public:
    Bullet() : EnemyProjectile(kDefaultSpeed) {}

    // Fire, ice, poison and lightning turn it back once: it reverses and falls.
    void Fire(float fullEffectDamage, float effectTime) override;
    void Conduct(float fullEffectDamage, float effectTime) override;
    // Turns it back and swells it by 2 on every axis over 0.5 s.
    void Inflate(float inflationStep, float effectTime) override;

    [[nodiscard]] bool AlreadyAffected() const { return alreadyAffected_; }

protected:
    void OnTriggerEnter(engine::Collider& other) override;
    void ForgetFlight() override { alreadyAffected_ = false; }

private:
    static constexpr float kDefaultSpeed = 10.0f;

    void TurnBack();

    bool alreadyAffected_ = false;
};

} // namespace game
