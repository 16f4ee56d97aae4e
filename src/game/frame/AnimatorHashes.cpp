#include "game/frame/AnimatorHashes.h"

#include "engine/core/NameHash.h"

namespace game {

namespace {
// Filled before any code runs, so animation driven during creation hooks (before the constants
// object starts) already uses the right identifiers.
const bool kFilledAtLoad = (AnimatorHashes::CacheHashes(), true);
} // namespace

void AnimatorHashes::CacheHashes()
{
    Idle = engine::NameHash("Idle");
    FatValue = engine::NameHash("FatValue");
    MotionValue = engine::NameHash("MotionValue");
    VerticalMotion = engine::NameHash("VerticalMotion");
    HorizontalMotion = engine::NameHash("HorizontalMotion");
    Attack = engine::NameHash("Attack");
    TapAttack = engine::NameHash("TapAttack");
    Floating = engine::NameHash("Floating");
    HitReaction = engine::NameHash("HitReaction");
    StandUpFromBack = engine::NameHash("StandUpFromBack");
    StandUpFromFace = engine::NameHash("StandUpFromFace");
    GeneralHandsPose = engine::NameHash("GeneralHandsPose");
    Dance = engine::NameHash("Dance");
}

} // namespace game
