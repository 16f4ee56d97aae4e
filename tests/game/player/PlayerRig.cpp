/*
 * Builds the scene that the player tests run in, as JSON made from a short route description, then
 * loads it and hands out pointers to its main objects. Load puts the frame services, the player
 * rig, the control points, an optional finish and any extra objects into one list. The parts find
 * each other by id, so the ids made in Rig, Point and the two object builders have to agree. After
 * loading, the helpers drive the pointer, look up points, enemies and guns by those same names,
 * and run frames until the player arrives.
 */
#include "game/player/PlayerRig.h"

#include <fmt/format.h>

#include "engine/input/Input.h"
#include "engine/render/Screen.h"
#include "game/player/AttackModes.h"
#include "game/player/GunProgressionQueries.h"

namespace game::testing {

using nlohmann::json;

namespace {

// The id may be a plain one or a path such as "FireGun/Muzzle", which leads from an object with an
// id to a child by its name.
json Ref(const std::string& id) { return json{{"ref", id}}; }

json Vec(glm::vec3 v) { return json::array({v.x, v.y, v.z}); }

// One name serves as object name, id, gun type and part of the material's file name. For "IceGun"
// the target must have the id "IceGunTarget" and the material is IceGunPower.json, so a new gun
// needs its target and its entry in Rig's gun list as well. The gun starts inactive; picking one
// is left to the GunsHolder.
json RecordingGunObject(const std::string& name)
{
    return json{{"name", name}, {"id", name}, {"active", false},
                {"components", json::array({
                    json{{"type", "RecordingGun"}, {"gunType", name}, {"rayPlace", Ref(name + "/Muzzle")}, {"target", Ref(name + "Target")},
                         {"followMouseRayHelper", Ref("camera")}},
                    json{{"type", "HandsEffectsHolder"}, {"powerMaterial", "prefabs/player/materials/" + name + "Power.json"},
                         {"effects", json::array({Ref(name + "/Glow")})}},
                    json{{"type", "HandsInGunPlacesHolder"}, {"idlePosition", Ref(name + "/IdlePlace")}, {"actionPosition", Ref(name + "/ActionPlace")}},
                })},
                {"children", json::array({
                    json{{"name", "Muzzle"}, {"position", Vec({0, 0, 0.4f})}},
                    json{{"name", "IdlePlace"}, {"position", Vec({0, -0.1f, -0.2f})}},
                    json{{"name", "ActionPlace"}, {"position", Vec({0, -0.05f, 0.1f})}},
                    json{{"name", "Glow"}, {"active", false}},
                })}};
}

// From the skin "Beast" come the id "BeastHands", the skin type and the material HandsBeast.json.
// The children have no ids of their own and are reached by path, so renaming Palm, Glove or Place
// means changing the references above them.
json HandsObject(const std::string& skin)
{
    const std::string id = skin + "Hands";
    return json{{"name", id}, {"id", id},
                {"components", json::array({json{{"type", "SkinnedHands"}, {"skinType", skin},
                                                 {"effectsPlaces", json::array({Ref(id + "/Place")})},
                                                 {"hands", json::array({Ref(id + "/Palm")})},
                                                 {"colorChangeable", json::array({Ref(id + "/Palm"), Ref(id + "/Glove")})}}})},
                {"children", json::array({
                    json{{"name", "Place"}},
                    json{{"name", "Palm"},
                         {"components", json::array({json{{"type", "MeshRenderer"}, {"materials", json::array({"prefabs/player/materials/Hands" + skin + ".json"})}},
                                                     json{{"type", "Animator"}, {"controller", "prefabs/player/HandsAnimator.json"}}})},
                         {"children", json::array({json{{"name", "Fingers"}}})}},
                    json{{"name", "Glove"}, {"components", json::array({json{{"type", "MeshRenderer"}}})}},
                })}};
}

} // namespace

void PlayerScene::TearDown()
{
    // Input, attack rules and progression queries are static and outlive the scene. Without these
    // resets a rule set by one test, such as a ban on taps, would still hold in the next.
    engine::Input::Reset();
    AttackModes::Reset();
    GunProgressionQueries::Reset();
    GameFixture::TearDown();
}

json PlayerScene::Frame()
{
    return json{{"name", "Frame"},
                {"components", json::array({json{{"type", "Observer"}}, json{{"type", "UpdateManager"}}, json{{"type", "TweenSetup"}},
                                            json{{"type", "InputManager"}},
                                            json{{"type", "ObjectPooler"}, {"pools", json::array({"audio/AudioSourcePool.json"})}}})}};
}

// The rig refers to the control points by id without creating them, so the scene needs as many
// Point objects, numbered from 0, as `pointCount` says.
json PlayerScene::Rig(std::size_t pointCount, float movementSpeed)
{
    json points = json::array();
    // Listed in route order, which is what lets PointAt use a route index directly.
    for (std::size_t i = 0; i < pointCount; ++i)
        points.push_back(Ref(fmt::format("point{}", i)));
    // The holder hangs under the camera, so guns, hands and targets turn with the view. With the
    // camera at height 1.6 and an offset of -0.3 it sits 1.3 above the player's origin, and the
    // two targets lie 80 ahead of it.
    json guns = json{{"name", "GunsHolder"}, {"id", "guns"}, {"position", Vec({0.2f, -0.3f, 0.6f})},
                     {"components", json::array({json{{"type", "GunsHolder"}, {"gunSoundsPlayer", Ref("gunSounds")}, {"handsHolder", Ref("hands")},
                                                      {"gunPlace", Ref("gunPlace")}, {"guns", json::array({Ref("FireGun"), Ref("IceGun")})}}})},
                     {"children", json::array({
                         json{{"name", "GunPlace"}, {"id", "gunPlace"}},
                         json{{"name", "GunSounds"}, {"id", "gunSounds"}, {"components", json::array({json{{"type", "GunSoundsPlayer"}}})}},
                         json{{"name", "FireGunTarget"}, {"id", "FireGunTarget"}, {"position", Vec({0, 0, 80})}},
                         json{{"name", "IceGunTarget"}, {"id", "IceGunTarget"}, {"position", Vec({0, 0, 80})}},
                         json{{"name", "Hands"}, {"id", "hands"},
                              {"components", json::array({json{{"type", "HandsHolder"}, {"player", Ref("player")},
                                                               {"hands", json::array({Ref("StandardHands"), Ref("BeastHands")})}}})},
                              {"children", json::array({HandsObject("Standard"), HandsObject("Beast")})}},
                         RecordingGunObject("FireGun"),
                         RecordingGunObject("IceGun"),
                     })}};
    // The tag "Player" is on the body with the collider, not on the root, so a search by that tag
    // yields the child while the Player component sits on its parent.
    return json{{"name", "Player"}, {"id", "player"},
                {"components", json::array({json{{"type", "Player"}, {"gunsHolder", Ref("guns")}, {"movementSpeed", movementSpeed},
                                                 {"camera", Ref("camera")}, {"controlPoints", points}}})},
                {"children", json::array({
                    json{{"name", "Body"}, {"tag", "Player"}, {"layer", 2}, {"position", Vec({0, 1, 0})},
                         {"components", json::array({json{{"type", "CapsuleCollider"}, {"radius", 0.4}, {"height", 1.8}},
                                                     json{{"type", "Rigidbody"}, {"isKinematic", true}, {"useGravity", false}}})}},
                    json{{"name", "Camera"}, {"id", "camera"}, {"tag", "MainCamera"}, {"position", Vec({0, 1.6f, 0})},
                         {"components", json::array({json{{"type", "Camera"}}})}, {"children", json::array({guns})}},
                })}};
}

// Makes one stop of the route, with its enemies and boss as children, so their positions are
// relative to the point. An enemy at (0, 0, 4) on a point at (0, 0, 5) stands at z = 9.
json PlayerScene::Point(std::size_t index, const RoutePoint& point)
{
    const std::string id = fmt::format("point{}", index);
    // The place where the player stops has no offset, so it coincides with the point itself.
    json children = json::array({json{{"name", "PlayerPosition"}, {"id", id + "Place"}}});
    // Numbering starts at 0 again for each point, so EnemyAt has to search below one point and not
    // the whole scene.
    for (std::size_t e = 0; e < point.enemies.size(); ++e)
        children.push_back(json{{"name", fmt::format("Enemy{}", e)}, {"position", Vec(point.enemies[e])},
                                {"components", json::array({json{{"type", "FixtureEnemy"}}})}});
    if (point.boss)
        children.push_back(json{{"name", "Boss"}, {"components", json::array({json{{"type", "FixtureBoss"}}})}});
    // The box is 3 high and centred at 1.5, so it rises from the point's own height, and it
    // reaches 0.8 to each side.
    return json{{"name", fmt::format("Point{}", index)}, {"id", id}, {"layer", 2}, {"position", Vec(point.position)},
                {"components", json::array({json{{"type", "BoxCollider"}, {"isTrigger", true}, {"size", Vec({1.6f, 3, 1.6f})}, {"center", Vec({0, 1.5f, 0})}},
                                            json{{"type", "ControlPoint"}, {"moveTypeToNextPoint", engine::EnumName(point.leave)},
                                                 {"playerPosition", Ref(id + "Place")}}})},
                {"children", children}};
}

// Without a finish the route simply ends at its last point. Being a function with fatal
// assertions, this returns early when one fails, but the calling test goes on unless it checks for
// that.
void PlayerScene::Load(const std::vector<RoutePoint>& route, std::optional<glm::vec3> finish, float movementSpeed, const json& extraObjects)
{
    json objects = json::array({Frame(), json{{"prefab", "audio/AudioClipsHolder.json"}}, Rig(route.size(), movementSpeed)});
    for (std::size_t i = 0; i < route.size(); ++i)
        objects.push_back(Point(i, route[i]));
    if (finish)
        objects.push_back(json{{"name", "Finish"}, {"layer", 2}, {"position", Vec(*finish)},
                               {"components", json::array({json{{"type", "BoxCollider"}, {"isTrigger", true}, {"size", Vec({2, 3, 2})}, {"center", Vec({0, 1.5f, 0})}},
                                                           json{{"type", "Finish"}}})}});
    for (const json& extra : extraObjects)
        objects.push_back(extra);
    AddScene("Route", json{{"objects", objects}}.dump());
    ASSERT_TRUE(engine::SceneManager::LoadSceneNow("Route"));
    Frames(1);
    hub = Observer::Instance();
    player = engine::FindObjectOfType<Player>();
    holder = engine::FindObjectOfType<GunsHolder>();
    hands = engine::FindObjectOfType<HandsHolder>();
    ASSERT_NE(hub, nullptr);
    ASSERT_NE(player, nullptr);
    ASSERT_NE(holder, nullptr);
    // Emptied so that a second Load in one test starts with fresh records. The listeners are added
    // after the first frame, so events raised during that frame are not recorded.
    passed.clear();
    started.clear();
    hub->OnPointPassed.Add([this](ControlPoint& point) { passed.push_back(point.gameObject().name()); });
    hub->OnPointStarted.Add([this](ControlPoint& point) { started.push_back(point.gameObject().name()); });
}

// Runs no frame, so a test chooses how many frames the touch lasts. Calling it again while the
// finger is down drags the finger to the new place.
void PlayerScene::Touch(glm::vec2 fractions) { engine::Input::SetPointer(true, fractions * engine::Screen::size()); }

void PlayerScene::Release(glm::vec2 fractions) { engine::Input::SetPointer(false, fractions * engine::Screen::size()); }

ControlPoint& PlayerScene::PointAt(std::size_t index) const { return *player->ControlPoints().at(index).Get(); }

// The enemy index must be below the number of enemies given for that point, because the search
// result is used without a check.
FixtureEnemy& PlayerScene::EnemyAt(std::size_t point, std::size_t enemy) const
{
    return *PointAt(point).transform().Find(fmt::format("Enemy{}", enemy))->GetComponent<FixtureEnemy>();
}

RecordingGun& PlayerScene::GunOf(GunType gunType) const
{
    // Passes true to include inactive guns, since the rig creates both guns inactive and a test
    // may ask for one that isn't held.
    for (RecordingGun* gun : engine::FindObjectsOfType<RecordingGun>(true))
        if (gun->gunType == gunType)
            return *gun;
    // Reached for a gun type other than the rig's fire and ice guns; the reference returned
    // otherwise always names a real gun.
    throw std::runtime_error("no such gun");
}

int PlayerScene::FramesUntilAt(std::size_t index, int limit)
{
    // Read once, so the point must stay where it is while the player walks.
    const glm::vec3 place = PointAt(index).PlayerPosition()->transform().position();
    for (int frame = 0; frame < limit; ++frame) {
        // Tested before the frame runs, so a player already there gives 0. The distance includes
        // height, so standing above or below the place does not count.
        if (glm::length(player->transform().position() - place) < 1e-3f)
            return frame;
        Frames(1);
    }
    // Also returned when the player arrives on the very last frame, so a caller should take a
    // result below `limit` as proof of arrival.
    return limit;
}

} // namespace game::testing
