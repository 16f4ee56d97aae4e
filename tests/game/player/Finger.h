#pragma once

#include <glm/glm.hpp>

#include "engine/Engine.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "game/enemies/Enemy.h"
#include "game/player/Player.h"

namespace game::testing::finger {

// A tap: down and up a frame apart.
inline void Tap(glm::vec2 pixel)
{
    engine::Input::SetPointer(true, pixel);
    engine::Engine::RunFrames(1);
    engine::Input::SetPointer(false, pixel);
    engine::Engine::RunFrames(1);
}

// Where the finger goes for an enemy: its chest, seen through the player's camera.
inline glm::vec2 ChestOf(const Player& player, const Enemy& enemy)
{
    return glm::vec2(player.Camera()->WorldToScreenPoint(enemy.transform().position() + glm::vec3(0, 1.1f, 0)));
}

// A hold of a little more than a second that follows the enemy `held()` names, as long as it
// names one, then lets go (which is what throws what telekinesis holds).
template <typename Held>
void HoldOn(const Player& player, Held held)
{
    for (int frame = 0; frame < 70; ++frame) {
        const Enemy* enemy = held();
        if (enemy == nullptr)
            break;
        engine::Input::SetPointer(true, ChestOf(player, *enemy));
        engine::Engine::RunFrames(1);
    }
    engine::Input::SetPointer(false, engine::Input::touchPosition());
    engine::Engine::RunFrames(1);
}

} // namespace game::testing::finger
