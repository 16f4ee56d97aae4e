#pragma once

#include <string>

#include "PropsFixture.h"
#include "game/frame/Observer.h"
#include "game/player/PlayerHealth.h"

namespace game::testing {

// A level frame with every projectile and effect pool, and the player ten units down +Z from the
// origin: its health of three points on the player's object, its body (a kinematic capsule
// tagged "Player") below it, as in the player's rig.
inline constexpr const char* kWeaponsScene = R"({"objects": [
  {"name": "Frame", "components": [{"type": "Observer"}, {"type": "UpdateManager"}, {"type": "UsefulMethods"},
                                   {"type": "GameConstants"},
                                   {"type": "PlayerProgress", "progressionData": "data/ProgressionData.json"},
                                   {"type": "ObjectPooler", "pools": ["data/pools/Bullet.json", "data/pools/ValentineSpell.json",
                                     "data/pools/Rocket.json", "data/pools/RocketSpell.json", "data/pools/Explosion.json",
                                     "data/pools/Confetti.json", "audio/AudioSourcePool.json"]}]},
  {"name": "Ground", "layer": "Ground", "position": [0, -0.5, 0], "components": [{"type": "BoxCollider", "size": [40, 1, 40]}]},
  {"name": "Player", "position": [0, 0, 10], "components": [{"type": "Player"}, {"type": "PlayerHealth"}], "children": [
    {"name": "Body", "tag": "Player", "components": [
      {"type": "CapsuleCollider", "center": [0, 1, 0], "radius": 0.4, "height": 2},
      {"type": "Rigidbody", "isKinematic": true}]}]}
]})";

class WeaponsFixture : public PropsFixture {
protected:
    void SetUp() override
    {
        PropsFixture::SetUp();
        hub = Observer::Instance();
        player = engine::FindObjectOfType<PlayerHealth>();
        hub->OnLoseLevel.Add([this] { ++losses; });
        Frames(1);
        hub->OnStartGame.Raise();
    }
    [[nodiscard]] std::string SceneText() const override { return kWeaponsScene; }

    Observer* hub = nullptr;
    PlayerHealth* player = nullptr;
    int losses = 0;
};

} // namespace game::testing
