#pragma once

#include <string>

#include "engine/core/Ref.h"
#include "engine/scene/Behaviour.h"

namespace game {

class Observer;

// What every hint shares: its name is its identity (and its stored "shown" flag), it decides once
// at creation whether it may show on this level, and it is marked shown only when the level is
// won. Its handlers on the hub are bound to its life, so a hint that goes first leaves none behind.
class TutorialHint : public engine::Behaviour {
public:
    // The hint's result has been reported (once per level).
    bool eventSend = false;

    // Decided at creation.
    [[nodiscard]] bool CanShow() const { return canShow_; }
    [[nodiscard]] bool IsShown() const;

protected:
    // Decides whether the hint may show; the hint is then hidden until its trigger.
    void Awake() override;

    [[nodiscard]] Observer* Hub() const { return hub_.Get(); }
    [[nodiscard]] const std::string& Name() const;
    void MarkShown() const;
    // Once: the design event of a hint that was followed, when the attack it teaches was used.
    void SendResult(const char* passedEvent, int attacksCount);
    void Show();
    void Hide();

private:
    engine::Ref<Observer> hub_;
    bool canShow_ = false;
};

} // namespace game
