#pragma once

#include <glm/glm.hpp>

#include "engine/core/Event.h"
#include "engine/scene/Behaviour.h"
#include "engine/sequence/Sequence.h"
#include "game/enemies/IInflatingObject.h"

namespace game {

// A turret swells under inflation like an enemy does; past maxSize it reports OnInflated once
// and can never be inflated again. It neither floats away nor grows fat.
class RoboLaserInflating : public engine::Behaviour, public IInflatingObject {
public:
    float maxSize = 2.0f; // local scale (x); above 0

    engine::Event<> OnInflated;

    void Inflate(float inflationStep, float effectTime) override;
    [[nodiscard]] bool alreadyInflated() const { return alreadyInflated_; }

protected:
    void Awake() override;
    void Start() override;

private:
    engine::Sequence Growth(float inflationStep);
    engine::Sequence StopTimer(float effectTime);

    glm::vec3 currentSize_{1.0f};
    bool alreadyInflated_ = false;
    engine::SequenceHandle growth_;
    engine::SequenceHandle stopTimer_;
};

} // namespace game
