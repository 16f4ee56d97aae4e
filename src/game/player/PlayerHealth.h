#pragma once

#include "engine/core/Ref.h"
#include "engine/scene/Behaviour.h"
#include "engine/sequence/Sequence.h"

namespace game {

class Observer;

// The player's health points, on the player's body. Every hit takes one point; two seconds
// without a hit start a one-second refill to full; at zero the level is lost. How hurt the player
// is and how far a refill has come go out on the event hub for the screen vignette.
class PlayerHealth : public engine::Behaviour {
public:
    // Data
    float fullRecoveryTime = 2.0f; // seconds without a hit before the refill starts

    // One point.
    void TakeDamage();

    [[nodiscard]] float MaxHealth() const { return maxHealth_; }
    [[nodiscard]] float CurrentHealth() const { return currentHealth_; }
    [[nodiscard]] bool IsRefilling() const { return static_cast<bool>(smoothRecover_); }

protected:
    void Awake() override;
    void OnDestroy() override;
    void Update() override;

private:
    // OnStartGame: full health from the health upgrade.
    void SetUpHealth();
    // How hurt, 0 for a full player and 1 with one point left; a player of one point is fully
    // hurt by any hit.
    [[nodiscard]] float HurtFraction() const;
    void StopRefill();
    engine::Sequence SmoothRecover();

    float maxHealth_ = 0.0f;
    float currentHealth_ = 0.0f;
    float recoveryTimer_ = 0.0f; // seconds since the last hit; minus infinity once a refill began
    engine::SequenceHandle smoothRecover_;
    bool levelLost_ = false;
    engine::Ref<Observer> hub_;
};

} // namespace game
