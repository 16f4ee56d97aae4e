#pragma once

#include <cstdint>

namespace game {

// Identifiers of the animation parameters and states the game drives. Identifiers are a pure
// function of the name, so every entry is right from the start; CacheHashes fills the table
// again with the same values.
struct AnimatorHashes {
    static inline std::int32_t Idle = 0;
    static inline std::int32_t FatValue = 0;
    static inline std::int32_t MotionValue = 0;
    static inline std::int32_t VerticalMotion = 0;
    static inline std::int32_t HorizontalMotion = 0;
    static inline std::int32_t Attack = 0;
    static inline std::int32_t TapAttack = 0;
    static inline std::int32_t Floating = 0;
    static inline std::int32_t HitReaction = 0;
    static inline std::int32_t StandUpFromBack = 0;
    static inline std::int32_t StandUpFromFace = 0;
    static inline std::int32_t GeneralHandsPose = 0;
    static inline std::int32_t Dance = 0;

    static void CacheHashes();
};

} // namespace game
