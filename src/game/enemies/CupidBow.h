#pragma once

#include "game/enemies/AimedSpellGun.h"

namespace game {

// Shoots valentine spells (bullets of the "ValentineSpell" pool) aimed 4 units above the player.
class CupidBow : public AimedSpellGun {
public:
    CupidBow() : AimedSpellGun("ValentineSpell", 4.0f) {}

    void Fire() override { CastSpell(); }
};

} // namespace game
