/*
 * Counts hits against a maximum taken at game start and undoes them after a quiet spell.
 * TakeDamage zeroes the recovery timer, cancels a running refill and raises the hurt fraction on
 * the hub; Update advances the timer and starts SmoothRecover once it passes fullRecoveryTime. The
 * refill raises its progress frame by frame, and smoothRecover_ is the shared handle that tells
 * whether one is running.
 */
#include "game/player/PlayerHealth.h"

#include <algorithm>
#include <limits>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/data/TypeRegistry.h"
#include "engine/scene/GameObject.h"
#include "game/frame/GameConstants.h"
#include "game/frame/Observer.h"

namespace game {

ENGINE_COMPONENT(PlayerHealth) { type.Field("fullRecoveryTime", &PlayerHealth::fullRecoveryTime); }

namespace {

constexpr float kRefillSeconds = 1.0f;
constexpr float kLowestMaxHealth = 1.0f;

} // namespace

void PlayerHealth::Awake()
{
    hub_ = Observer::Instance();
    if (Observer* hub = hub_.Get())
        hub->OnStartGame.Add(this, &PlayerHealth::SetUpHealth);
}

void PlayerHealth::OnDestroy()
{
    if (Observer* hub = hub_.Get())
        hub->OnStartGame.Remove(this, &PlayerHealth::SetUpHealth);
}

void PlayerHealth::SetUpHealth()
{
    float health = static_cast<float>(GameConstants::PlayerHealth());
    if (health < kLowestMaxHealth) {
        engine::Log::Error("PlayerHealth on '{}' got a maximum health of {}; it counts as 1", gameObject().name(), health);
        health = kLowestMaxHealth;
    }
    maxHealth_ = health;
    currentHealth_ = health;
    levelLost_ = false;
}

float PlayerHealth::HurtFraction() const
{
    if (maxHealth_ <= 1.0f)
        return 1.0f;
    // With a maximum of 5 and 3 points left this gives (5 - 3) / (5 - 1) = 0.5; with 0 left the
    // raw 1.25 is clamped to 1.
    return std::clamp((maxHealth_ - currentHealth_) / (maxHealth_ - 1.0f), 0.0f, 1.0f);
}

void PlayerHealth::TakeDamage()
{
    currentHealth_ -= 1.0f;
    recoveryTimer_ = 0.0f;
    StopRefill();
    Observer* hub = hub_.Get();
    if (hub != nullptr)
        hub->OnPlayerDamaged.Raise(HurtFraction());
    // The hub ends a level once; the flag keeps this health from asking again after the loss.
    if (currentHealth_ <= 0.0f && !levelLost_ && hub != nullptr) {
        levelLost_ = true;
        hub->CallOnLoseLevel();
    }
}

void PlayerHealth::Update()
{
    recoveryTimer_ += engine::Time::deltaTime();
    if (recoveryTimer_ > fullRecoveryTime) {
        // Adding frame time to minus infinity changes nothing, so no second refill starts until
        // TakeDamage sets the timer back to 0.
        recoveryTimer_ = -std::numeric_limits<float>::infinity();
        StopRefill();
        smoothRecover_ = StartSequence(SmoothRecover());
    }
}

void PlayerHealth::StopRefill()
{
    if (smoothRecover_)
        StopSequence(smoothRecover_);
    smoothRecover_ = {};
}

engine::Sequence PlayerHealth::SmoothRecover()
{
    float t = 0.0f;
    while (true) {
        t += engine::Time::deltaTime();
        const float progress = t / kRefillSeconds;
        // Progress applies to the gap still left, not to the gap at the start, so health runs
        // ahead of progress and lands on the maximum once progress reaches 1.
        currentHealth_ += std::clamp(progress, 0.0f, 1.0f) * (maxHealth_ - currentHealth_);
        if (Observer* hub = hub_.Get())
            hub->OnPlayerRecovering.Raise(progress);
        co_await engine::Wait::NextFrame();
        if (t >= kRefillSeconds)
            break;
    }
    // Cleared here so that IsRefilling turns false when the sequence ends by itself.
    smoothRecover_ = {};
}

} // namespace game
