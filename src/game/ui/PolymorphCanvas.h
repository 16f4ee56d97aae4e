#pragma once

#include "engine/scene/Behaviour.h"

namespace game {

// The polymorph event's overlay of bonus levels: active only on a bonus level while the event is on.
class PolymorphCanvas : public engine::Behaviour {
public:
    [[nodiscard]] static bool ShouldShow();

protected:
    void Awake() override;
};

} // namespace game
