#pragma once

#include "game/GameTypes.h"
#include "game/player/TimedElementShot.h"

namespace game {

class Enemy;

// The polymorph gun's shot. Flying as the fire shot does, it turns the enemy projectiles it
// passes into gifts and flies on; the first enemy it meets becomes, for kFigureSeconds, a figure
// of the chosen polymorph skin and is then defeated, and the shot goes back at once. An enemy
// that kPolymorphDamage would not defeat, or a boss of the route, is not hidden: it takes the
// damage where it stands.
class PolymorphShot : public TimedElementShot {
public:
    static constexpr float kFigureSeconds = 1.0f;
    static constexpr float kPolymorphDamage = 1000.0f;

    // Whether an enemy may be turned into a figure: alive, not a route boss, and with no more
    // health than the polymorph damage (with the damage upgrade) takes away.
    [[nodiscard]] static bool CanPolymorph(const Enemy& enemy);

protected:
    void Touch(engine::GameObject& other) override;

private:
    static void TurnIntoGift(engine::GameObject& projectile);
    static void TurnIntoFigure(Enemy& enemy);
};

} // namespace game
