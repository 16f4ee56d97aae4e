#pragma once

#include <string>
#include <vector>

#include <glm/glm.hpp>
#include <nlohmann/json.hpp>

#include "engine/scene/GameObject.h"
#include "engine/scene/Objects.h"
#include "game/GameFixture.h"
#include "game/frame/Observer.h"
#include "game/player/ControlPoint.h"
#include "game/player/GunsHolder.h"
#include "game/player/HandsHolder.h"
#include "game/player/Player.h"
#include "game/player/RouteFixtures.h"

namespace game::testing {

// A control point of a test route: where the player stands, how it leaves, its enemies.
struct RoutePoint {
    glm::vec3 position{0.0f};
    MoveTypeToNextPoint leave = MoveTypeToNextPoint::Move;
    std::vector<glm::vec3> enemies; // relative to the point
    bool boss = false;
};

// A small player rig on a route: the player with its body, camera, a guns holder with two
// recording guns (fire and ice) and two hand skins (Standard and Beast), the frame services
// it needs, the control points, and a finish behind the last point when asked.
class PlayerScene : public GameFixture {
protected:
    void TearDown() override;

    // Loads the scene, with `extraObjects` (scene objects in JSON) after the route, and runs its
    // first frame.
    void Load(const std::vector<RoutePoint>& route, std::optional<glm::vec3> finish = std::nullopt, float movementSpeed = 5.0f,
              const nlohmann::json& extraObjects = nlohmann::json::array());
    [[nodiscard]] static nlohmann::json Frame();
    [[nodiscard]] static nlohmann::json Rig(std::size_t pointCount, float movementSpeed);
    [[nodiscard]] static nlohmann::json Point(std::size_t index, const RoutePoint& point);

    // Fingers, in screen fractions from the bottom-left.
    static void Touch(glm::vec2 fractions);
    static void Release(glm::vec2 fractions);

    [[nodiscard]] ControlPoint& PointAt(std::size_t index) const;
    [[nodiscard]] FixtureEnemy& EnemyAt(std::size_t point, std::size_t enemy) const;
    [[nodiscard]] RecordingGun& GunOf(GunType gunType) const;
    // Frames until the player stands at the point's place, at most `limit`.
    int FramesUntilAt(std::size_t index, int limit = 600);

    Observer* hub = nullptr;
    Player* player = nullptr;
    GunsHolder* holder = nullptr;
    HandsHolder* hands = nullptr;
    std::vector<std::string> passed; // the names of the points passed, in order
    std::vector<std::string> started;
};

} // namespace game::testing
