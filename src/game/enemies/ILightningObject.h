#pragma once

namespace engine {
class GameObject;
}

namespace game {

// A target that lightning passes through.
class ILightningObject {
public:
    virtual ~ILightningObject() = default;
    // Where bolts attach; never null for a live target.
    [[nodiscard]] virtual engine::GameObject* Center() = 0;
    virtual void Conduct(float fullEffectDamage, float effectTime) = 0;
};

} // namespace game
