/*
 * Supplies the scene and the helpers shared by tests of the element guns. A JSON builder puts
 * together the frame objects, the pools, a floor and one gun of each listed kind. The fixture
 * hands that text to its base, and its helpers fire a gun for some frames, let game time pass and
 * collect pooled copies from the scene. Tests reach a gun by its type through TheGunOf.
 */
#pragma once

#include <string>

#include "engine/core/Time.h"
#include "engine/scene/Objects.h"
#include "game/enemies/FightFixture.h"
#include "game/player/Gun.h"
#include "game/player/ShotSteps.h"
#include "game/player/StreamedGunVisual.h"
#include "game/player/TimedElementShot.h"

namespace game::testing {

// One element gun of each kind at the height of the player's eyes, aiming along +z over a
// ground-layer floor, with the shipped shot pools (and `extraPools`, each a quoted path with a
// leading comma). Guns are found by their type.
inline std::string ElementGunSceneJson(const std::string& extraObjects = "", const std::string& extraPools = "")
{
    // The type name serves as object name, id, component type and gun type alike, so references
    // such as "FireGun/Muzzle" resolve within that gun. `fields` is appended after the last fixed
    // field and must therefore be empty or begin with a comma.
    auto gun = [](const std::string& type, const std::string& fields) {
        return R"({"name": ")" + type + R"(", "id": ")" + type + R"(", "components": [
            {"type": "StreamedGunVisual", "streams": [{"ref": ")" + type + R"(/Stream"}]},
            {"type": ")" + type + R"(", "gunType": ")" + type + R"(", "rayPlace": {"ref": ")" + type + R"(/Muzzle"},
             "target": {"ref": ")" + type + R"(/Target"}, "visual": {"ref": ")" + type + R"("})" + fields + R"(}],
          "children": [{"name": "Muzzle", "position": [0, 0, 0.45]}, {"name": "Target", "position": [0, 0, 80]},
                       {"name": "Stream", "active": false}]})";
    };
    // `extraObjects` follows directly after the closing brace of "Guns", so it too must be empty
    // or begin with a comma.
    return R"({"objects": [
      {"name": "Frame", "components": [{"type": "Observer"}, {"type": "UpdateManager"}, {"type": "UsefulMethods"},
         {"type": "GameConstants"}, {"type": "PlayerProgress", "progressionData": "data/ProgressionData.json"},
         {"type": "ObjectPooler", "pools": ["data/pools/FireShot.json", "data/pools/IceShot.json", "data/pools/PoisonShot.json",
            "data/pools/InflationShot.json", "data/pools/LightningShot.json", "data/pools/TelekinesisShot.json",
            "data/pools/WaterShot.json", "data/pools/StoneShot.json", "data/pools/WaterExplosion.json",
            "data/pools/StoneExplosion.json", "data/pools/Confetti.json")" + extraPools + R"(]}]},
      {"name": "Ground", "layer": "Ground", "position": [0, -0.5, 10], "components": [{"type": "BoxCollider", "size": [60, 1, 80]}]},
      {"name": "Guns", "position": [0, 1.5, 0], "children": [)" +
           gun("FireGun", R"(, "effectTime": 1, "fullEffectDamage": 10)") + "," +
           gun("IceGun", R"(, "effectTime": 1, "fullEffectDamage": 10)") + "," +
           gun("PoisonGun", R"(, "effectTime": 1, "fullEffectDamage": 10)") + "," +
           gun("InflationGun", R"(, "effectTime": 1)") + "," +
           gun("TelekinesisGun", R"(, "launchVelocity": 20)") + "," +
           gun("WaterGun", R"(, "launchVelocity": 10)") + "," +
           gun("StoneGun", R"(, "launchVelocity": 10)") + R"(]})" +
           extraObjects + R"(
    ]})";
}

template <typename G>
[[nodiscard]] G& TheGunOf()
{
    G* found = engine::FindObjectOfType<G>();
    EXPECT_NE(found, nullptr);
    return *found;
}

class ElementGunFixture : public FightFixture {
protected:
    // A derived fixture adds objects by overriding ExtraObjects alone. Extra pools are not passed
    // here, so a fixture that needs them has to override SceneText.
    std::string SceneText() const override { return ElementGunSceneJson(ExtraObjects()); }
    [[nodiscard]] virtual std::string ExtraObjects() const { return ""; }

    // A held touch: the gun's continuous attack, once per frame for `frames` frames.
    static void Hold(Gun& gun, int frames)
    {
        // Fire comes before the frame, so `frames` = 5 gives five calls, each followed by one
        // update. The gun is not released at the end: a test that needs the release calls ResetGun
        // itself.
        for (int i = 0; i < frames; ++i) {
            gun.Fire();
            engine::Engine::RunFrames(1);
        }
    }
    void RunSeconds(double seconds)
    {
        const double until = engine::Time::time() + seconds;
        // Whole frames are run until game time reaches the mark, so the wait can overshoot by a
        // part of a frame.
        while (engine::Time::time() < until)
            Frames(1);
    }
    // The live copies handed out by the pool `tag`.
    [[nodiscard]] static std::vector<engine::GameObject*> Out(const char* tag)
    {
        std::vector<engine::GameObject*> out;
        // Copies are recognised by object name alone, and the active state is not checked here.
        // Callers that need a copy in use test activeSelf.
        for (engine::Transform* placed : engine::FindObjectsOfType<engine::Transform>())
            if (placed->gameObject().name() == tag)
                out.push_back(&placed->gameObject());
        return out;
    }
};

} // namespace game::testing
