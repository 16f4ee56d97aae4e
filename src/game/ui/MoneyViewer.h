#pragma once

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/scene/Behaviour.h"

namespace engine {
class Text;
class Transform;
} // namespace engine

namespace game {

class Observer;

// The money and candy counters. The candy counter shows only while the polymorph event is on.
class MoneyViewer : public engine::Behaviour {
public:
    static constexpr float kFirstUpdateDelay = 0.1f;

    engine::Ref<engine::Text> moneyText;
    engine::Ref<engine::Text> candyText;
    // Where flying coins land.
    engine::Ref<engine::Transform> Coin;

    void UpdateMoneyTextInstantly();

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    engine::Sequence UpdateSoon();

    engine::Ref<Observer> hub_;
};

} // namespace game
