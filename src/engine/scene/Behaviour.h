#pragma once

#include <cstdint>

#include "engine/scene/Component.h"
#include "engine/sequence/Sequence.h"

namespace engine {

enum class DispatchState : std::uint8_t { None, Pending, Listed };

class Collider;
struct Collision;

// A component with game logic: lifecycle hooks called by the frame loop, and timed sequences
// that it hosts. Per frame and per physics step, behaviours run in creation order refined by
// their type's execution order (lower first).
class Behaviour : public Component {
public:
    // Starts a timed sequence hosted by this behaviour; it runs at once up to its first wait.
    // On an inactive object nothing starts, an error is logged and the handle is empty.
    SequenceHandle StartSequence(Sequence sequence);
    void StopSequence(SequenceHandle handle);
    void StopAllSequences();
    [[nodiscard]] int RunningSequenceCount() const;

    [[nodiscard]] int executionOrder() const { return executionOrder_; }
    [[nodiscard]] bool started() const { return started_; }

protected:
    virtual void Start() {}
    virtual void Update() {}
    virtual void FixedUpdate() {}
    virtual void LateUpdate() {}
    virtual void OnTriggerEnter(Collider& /*other*/) {}
    virtual void OnTriggerExit(Collider& /*other*/) {}
    virtual void OnCollisionEnter(const Collision& /*collision*/) {}
    virtual void OnApplicationQuit() {}
    virtual void OnAnimatorIK(int /*layerIndex*/) {}

private:
    friend class Lifecycle;
    friend class GameObject;

    int executionOrder_ = 0;
    bool started_ = false;
    DispatchState dispatchState_ = DispatchState::None;
};

} // namespace engine
