#pragma once

#include "game/enemies/AimedSpellGun.h"

namespace game {

// Casts rocket spells (rockets of the "RocketSpell" pool) aimed 1 unit above the player.
class WitchWand : public AimedSpellGun {
public:
    WitchWand() : AimedSpellGun("RocketSpell", 1.0f) {}

    void Fire() override { CastSpell(); }
};

} // namespace game
