#pragma once

#include <string_view>

#include <glm/glm.hpp>

#include "engine/core/Ref.h"
#include "game/enemies/EnemyGun.h"

namespace engine {
class Animator;
}

namespace game {

class IPlayerTarget;

// The casters' half of a spell weapon: each frame the barrel looks at a point above the player,
// and a shot starts the holder's attack animation and lets the spell go half a second later.
class AimedSpellGun : public EnemyGun {
public:
    engine::Ref<engine::Animator> animator; // "_animator" in content

protected:
    AimedSpellGun(std::string_view spellPool, float aimHeight) : spellPool_(spellPool), aimHeight_(aimHeight) {}

    void Awake() override;
    void Update() override;
    void CastSpell();

private:
    engine::Ref<IPlayerTarget> player_;
    std::string_view spellPool_;
    float aimHeight_;
};

} // namespace game
