#pragma once

#include <functional>

namespace game {

// Whether each attack mode may be used at the moment. The tutorial narrows them while it
// teaches one mode by installing its rules; until then, and after Reset, both are allowed.
class AttackModes {
public:
    using Rule = std::function<bool()>;

    [[nodiscard]] static bool IsTapAttackAvailable();
    [[nodiscard]] static bool IsHoldAttackAvailable();

    // An empty rule allows its mode.
    static void SetRules(Rule tapAttack, Rule holdAttack);
    static void Reset();
};

} // namespace game
