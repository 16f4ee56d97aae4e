#pragma once

#include "engine/scene/Behaviour.h"

namespace game {

// Starts the publisher SDK at its start; readiness follows some frames later.
class PublisherSdkInitializer : public engine::Behaviour {
protected:
    void Start() override;
};

} // namespace game
