#pragma once

#include "engine/scene/Behaviour.h"

namespace game {

// Once the polymorph event is off, candy left from it becomes money: on creation the whole
// Candy balance moves to Money. Place it in scenes created after readiness (level scenes), where
// the event value is final.
class EventCurrencyCorrector : public engine::Behaviour {
protected:
    void Awake() override;
};

} // namespace game
