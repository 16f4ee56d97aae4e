/*
 * Holds one optional predicate per attack mode in a function-local static and runs it at each
 * query, so an answer can change between calls without SetRules being called again.
 */
#include "game/player/AttackModes.h"

namespace game {

namespace {

struct Rules {
    AttackModes::Rule tapAttack;
    AttackModes::Rule holdAttack;
};

Rules& Installed()
{
    static Rules rules;
    return rules;
}

bool Allows(const AttackModes::Rule& rule) { return !rule || rule(); }

} // namespace

bool AttackModes::IsTapAttackAvailable() { return Allows(Installed().tapAttack); }

bool AttackModes::IsHoldAttackAvailable() { return Allows(Installed().holdAttack); }

void AttackModes::SetRules(Rule tapAttack, Rule holdAttack) { Installed() = Rules{std::move(tapAttack), std::move(holdAttack)}; }

void AttackModes::Reset() { Installed() = Rules{}; }

} // namespace game
