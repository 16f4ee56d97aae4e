#pragma once

#include "engine/scene/Behaviour.h"

namespace game {

// A chest key lying on the route. It shows only on even shown levels while rewarded chests are
// on; the player's body walking through it adds one key, pops the key and hides it.
//
// A body with several colliders, or one that leaves and comes back, reports more than one
// entry: only the first collects, and the key's triggers go off with it.
class ChestKey : public engine::Behaviour {
public:
    static constexpr float kHideDelaySeconds = 0.6f;
    static constexpr float kShrinkSeconds = 0.3f;

    [[nodiscard]] bool Collected() const { return collected_; }
    // Whether the key lies in this level at all.
    [[nodiscard]] static bool ShowsOnLevel(int shownLevel);

protected:
    void Awake() override;
    void OnTriggerEnter(engine::Collider& other) override;

private:
    void Collect();
    engine::Sequence HideLater();

    bool collected_ = false;
};

} // namespace game
