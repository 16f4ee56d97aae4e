#pragma once

#include <cstdint>

#include "engine/core/NameHash.h"

namespace game {

// Identifiers of the animation parameters and states the game drives. An identifier is a pure
// function of its name, so the table is fixed at compile time and right before any code runs,
// including animation driven from creation hooks.
struct AnimatorHashes {
    static constexpr std::int32_t Idle = engine::NameHash("Idle");
    static constexpr std::int32_t FatValue = engine::NameHash("FatValue");
    static constexpr std::int32_t MotionValue = engine::NameHash("MotionValue");
    static constexpr std::int32_t VerticalMotion = engine::NameHash("VerticalMotion");
    static constexpr std::int32_t HorizontalMotion = engine::NameHash("HorizontalMotion");
    static constexpr std::int32_t Attack = engine::NameHash("Attack");
    static constexpr std::int32_t TapAttack = engine::NameHash("TapAttack");
    static constexpr std::int32_t Floating = engine::NameHash("Floating");
    static constexpr std::int32_t HitReaction = engine::NameHash("HitReaction");
    static constexpr std::int32_t StandUpFromBack = engine::NameHash("StandUpFromBack");
    static constexpr std::int32_t StandUpFromFace = engine::NameHash("StandUpFromFace");
    static constexpr std::int32_t GeneralHandsPose = engine::NameHash("GeneralHandsPose");
    static constexpr std::int32_t Dance = engine::NameHash("Dance");
};

} // namespace game
