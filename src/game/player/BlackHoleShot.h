#pragma once

#include <functional>

#include "game/player/StraightShot.h"

namespace game {

class ITelekinesingObject;

// The black hole gun's single shot: flies straight along its heading for `disableTime` and
// swallows every telekinesis target it passes through, flying on.
class BlackHoleShot : public StraightShot {
public:
    static constexpr float kSwallowSeconds = 1.0f;
    // Each throw of a swallowed enemy costs it a quarter of its health; five always defeat it.
    static constexpr int kSwallowThrows = 5;

    static constexpr float kDefaultDisableTime = 3.0f;

    float disableTime = kDefaultDisableTime;

    void Launch(glm::vec3 target) override;

    // Shrinks the target's moving part to nothing over kSwallowSeconds, then runs `swallowing`
    // and throws the target in place kSwallowThrows times; `hide` also hides the moving part
    // then. A target gone by then is only dropped. Runs on the scene's deferred calls, so it
    // outlives the gun or shot that started it.
    static void Swallow(ITelekinesingObject& target, bool hide, std::function<void()> swallowing = {});

protected:
    void Awake() override;
    void OnTriggerEnter(engine::Collider& other) override;
    void OnReturned() override;
};

} // namespace game
