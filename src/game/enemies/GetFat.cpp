/*
 * Waits 0.1 s after Start, then sets the animator's FatValue to 1 once. The animator is resolved
 * only after the wait, so one that is gone by then is skipped.
 */
#include "game/enemies/GetFat.h"

#include "engine/animation/Animator.h"
#include "engine/data/TypeRegistry.h"
#include "game/frame/AnimatorHashes.h"

namespace game {

ENGINE_COMPONENT(GetFat) { type.Field("animator", &GetFat::animator); }

namespace {
constexpr float kFattenDelay = 0.1f;
constexpr float kFullyFat = 1.0f;
} // namespace

void GetFat::Start() { StartSequence(Fatten()); }

engine::Sequence GetFat::Fatten()
{
    co_await engine::Wait::Seconds(kFattenDelay);
    if (engine::Animator* model = animator.Get())
        model->SetFloat(AnimatorHashes::FatValue, kFullyFat);
}

} // namespace game
