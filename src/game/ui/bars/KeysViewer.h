#pragma once

#include <vector>

#include "engine/core/Ref.h"
#include "engine/scene/Behaviour.h"

namespace engine {
class GameObject;
}

namespace game {

class Observer;

// The chest keys held, one slot each: a slot's second child, the filled key, shows while the
// player holds at least that many keys. Hidden while rewarded chests are switched off.
class KeysViewer : public engine::Behaviour {
public:
    static constexpr int kFilledKeyChild = 1;

    // Data
    std::vector<engine::Ref<engine::GameObject>> keys;

    void UpdateKeysViewCount();

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    engine::Ref<Observer> hub_;
    bool badSlotLogged_ = false;
};

} // namespace game
