#pragma once

#include <vector>

#include "engine/scene/Behaviour.h"

namespace game {

// A behaviour whose per-frame, per-step and late work is called by the scene's UpdateManager
// from three shared lists instead of by the engine one by one. An object is in the lists exactly
// while it is enabled, in the order of enabling; registration happens before the object's own
// OnEnable, so derived classes override OnEnable/OnDisable freely.
class MonoCached : public engine::Behaviour {
public:
    virtual void CustomUpdate() {}
    virtual void CustomFixedUpdate() {}
    virtual void CustomLateUpdate() {}

    void CallCustomUpdate() { CustomUpdate(); }
    void CallCustomFixedUpdate() { CustomFixedUpdate(); }
    void CallCustomLateUpdate() { CustomLateUpdate(); }

    // The shared lists; they live for the whole run and own nothing.
    static std::vector<MonoCached*>& customUpdates();
    static std::vector<MonoCached*>& customFixedUpdates();
    static std::vector<MonoCached*>& customLateUpdates();

protected:
    void EngineEnable() override;
    void EngineDisable() override;
};

} // namespace game
