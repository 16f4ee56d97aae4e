#pragma once

#include <string>

#include "ElementGunFixture.h"
#include "game/frame/Observer.h"
#include "game/enemies/StrikingEnemy.h"
#include "game/player/ControlPoint.h"

namespace game::testing {

// The element gun scene with the special guns beside the element guns, all at the height of the
// player's eyes aiming along +z, the shipped pools of their shots, figures and effects, a player
// behind the guns and a control point whose targets (`PointTargets`, JSON objects each with a
// leading comma) are in the fight once the scene has started.
class SpecialGunFixture : public ElementGunFixture {
protected:
    static constexpr const char* kPools =
        R"(, "data/pools/BlackHoleShot.json", "data/pools/PolymorphShot.json", "data/pools/ValentineShot.json",
           "data/pools/FireBallGunBullet.json", "data/pools/Firework.json", "data/pools/Explosion.json", "data/pools/Bullet.json",
           "data/pools/Gift.json", "data/pools/Snowman.json", "data/pools/ChristmasTree.json", "data/pools/Sheep.json",
           "data/pools/Cat.json", "data/pools/Duck.json", "data/pools/Tiger.json", "data/pools/Dragon.json", "data/pools/Raptor.json")";

    std::string SceneText() const override
    {
        return ElementGunSceneJson(R"(, {"name": "SpecialGuns", "position": [0, 1.5, 0], "children": [)" + Guns() + R"(]},
            {"name": "Player", "position": [0, 0, -6], "components": [{"type": "Player"}, {"type": "PlayerHealth"}]},
            {"name": "Point", "components": [{"type": "ControlPoint"}], "children": [{"name": "Marker"})" +
                                       PointTargets() + "]}",
                                   Pools());
    }
    [[nodiscard]] virtual std::string PointTargets() const { return ""; }
    [[nodiscard]] virtual std::string Pools() const { return kPools; }

    // Starts the fight at the point, as the route does when the player arrives.
    void StartFight()
    {
        Frames(1);
        Observer::Instance()->OnStartGame.Raise();
        engine::FindObjectOfType<ControlPoint>()->OnPlayerEntered().Raise();
        Frames(2);
    }
    // The copies of the pool `tag` out and shown.
    [[nodiscard]] static int ActiveOut(const char* tag)
    {
        int out = 0;
        for (engine::GameObject* object : Out(tag))
            out += object->activeSelf();
        return out;
    }
    // Turns a gun (and its muzzle) to face a point.
    static void Aim(Gun& gun, glm::vec3 at)
    {
        gun.transform().SetRotation(ShotSteps::Facing(gun.transform().position(), at));
    }

private:
    static std::string GunJson(const std::string& type, const std::string& fields, const std::string& children = "")
    {
        return R"({"name": ")" + type + R"(", "id": ")" + type + R"(", "components": [
            {"type": "StreamedGunVisual", "streams": [{"ref": ")" + type + R"(/Stream"}]},
            {"type": ")" + type + R"(", "rayPlace": {"ref": ")" + type + R"(/Muzzle"}, "target": {"ref": ")" + type + R"(/Target"})" + fields +
               R"(}],
          "children": [{"name": "Muzzle", "position": [0, 0, 0.45]}, {"name": "Target", "position": [0, 0, 80]},
                       {"name": "Stream", "active": false})" + children + "]}";
    }
    // A composite gun's two element guns, children of it that share its aim.
    static std::string Parts(const std::string& owner)
    {
        auto part = [&owner](const std::string& type, const std::string& fields) {
            const std::string id = owner + type;
            return R"(, {"name": ")" + type + R"(", "id": ")" + id + R"(", "components": [{"type": ")" + type + R"(", "rayPlace": {"ref": ")" + id +
                   R"(/Muzzle"}, "target": {"ref": ")" + id + R"(/Target"})" + fields + R"(}],
                "children": [{"name": "Muzzle", "position": [0, 0, 0.45]}, {"name": "Target", "position": [0, 0, 80]}]})";
        };
        return part("LightningGun", R"(, "effectTime": 1, "fullEffectDamage": 10)") + part("TelekinesisGun", R"(, "launchVelocity": 20)");
    }
    static std::string Guns()
    {
        auto composite = [](const std::string& type) {
            return GunJson(type, R"(, "telekinesisGun": {"ref": ")" + type + R"(TelekinesisGun"}, "lightningGun": {"ref": ")" + type + R"(LightningGun"})",
                       Parts(type));
        };
        return GunJson("BlackHoleGun", R"(, "visual": {"ref": "BlackHoleGun"})") + "," + GunJson("PolymorphGun", R"(, "_shootPeriod": 0.3)") + "," +
               GunJson("ValentineGun", R"(, "_visual": {"ref": "ValentineGun"}, "_shootPeriod": 0.3)") + "," +
               GunJson("FireBallGun", R"(, "scaleStep": 0.05, "maxScale": 2)") + "," + composite("TelekiLightningGun") + "," +
               composite("TelekiFireLightningGun");
    }
};

// The special guns before a striker at the point, the fight on.
class SpecialGunOnStriker : public SpecialGunFixture {
protected:
    std::string PointTargets() const override
    {
        return R"(, {"prefab": "prefabs/enemies/StrikingEnemy.json", "position": [0, 0, 8], "rotation": [0, 180, 0]})";
    }
    void SetUp() override
    {
        SpecialGunFixture::SetUp();
        StartFight();
        striker = engine::FindObjectOfType<StrikingEnemy>();
        ASSERT_NE(striker.Get(), nullptr);
    }
    [[nodiscard]] glm::vec3 Chest() const { return striker->transform().position() + glm::vec3(0, 1.2f, 0); }

    engine::Ref<StrikingEnemy> striker;
};

} // namespace game::testing
