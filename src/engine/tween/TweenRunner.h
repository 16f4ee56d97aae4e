#pragma once

#include <cstddef>
#include <memory>
#include <vector>

#include "engine/tween/Tween.h"
#include "engine/tween/TweenState.h"

namespace engine::detail {

// Moves every tween once per frame, after the per-frame callbacks, and drops them all when the
// engine is reset. Tweens put into a sequence leave its list and are moved by their sequence
// instead.
class TweenRunner {
public:
    [[nodiscard]] static TweenRunner& Instance();

    // The engine's calls, once per frame and at a reset. Both leave the runner alone until it
    // has adopted its first tween: a default ease set before then survives a reset.
    static void UpdateAll();
    static void ResetAll();

    // Takes a freshly made tween; `target` (may be null) is what Kill(target) and the
    // destroyed-target check look at.
    Tween Adopt(std::shared_ptr<TweenState> state, const Object* target, const char* kind);

    int Kill(const Object& target);
    void KillAll();
    [[nodiscard]] int ActiveCount() const;

    Ease defaultEase = Ease::Linear;

private:
    TweenRunner() = default;
    void Update();
    void Step(TweenState& tween);
    void Clear();

    std::vector<std::shared_ptr<TweenState>> tweens_;
    static inline bool inUse_ = false; // it has adopted a tween
    int walking_ = 0;
};

} // namespace engine::detail
