/*
 * Gives tests a scene with effect pools and a floor, and the means to spawn shipped prefabs into
 * it and let time pass. SceneText supplies the scene, the two Spawn overloads copy a prefab and
 * return the object or one of its components, and Seconds turns a time into a rounded number of
 * frames, so 0.5 s runs 30.
 */
#pragma once

#include <string>

#include "EnemyFixture.h"
#include "engine/data/Content.h"
#include "engine/scene/Objects.h"

namespace game::testing {

// A level's frame with the effect pools over a ground-layer floor; props come from the shipped
// prefabs.
inline constexpr const char* kPropsScene = R"({"objects": [
  {"name": "Frame", "components": [{"type": "Observer"}, {"type": "UpdateManager"}, {"type": "UsefulMethods"},
                                   {"type": "GameConstants"},
                                   {"type": "PlayerProgress", "progressionData": "data/ProgressionData.json"},
                                   {"type": "ObjectPooler", "pools": ["data/pools/Explosion.json", "data/pools/Confetti.json",
                                                                      "audio/AudioSourcePool.json"]}]},
  {"name": "Ground", "layer": "Ground", "position": [0, -0.5, 0], "components": [{"type": "BoxCollider", "size": [40, 1, 40]}]}
]})";

class PropsFixture : public EnemyFixture {
protected:
    [[nodiscard]] std::string SceneText() const override { return kPropsScene; }

    static engine::GameObject& Spawn(const char* prefab, glm::vec3 position)
    {
        // The prefab is the shared original and is only read; the test gets a copy that it may
        // change freely.
        const engine::GameObject* original = engine::Content::Prefab(prefab);
        EXPECT_NE(original, nullptr) << prefab;
        // glm::quat takes w first, so these values mean no rotation.
        return engine::Instantiate(*original, position, glm::quat(1, 0, 0, 0));
    }
    template <typename T>
    static T& Spawn(const char* prefab, glm::vec3 position)
    {
        T* component = Spawn(prefab, position).GetComponent<T>();
        EXPECT_NE(component, nullptr) << prefab;
        return *component;
    }
    // Frames of 1/60 s until `seconds` of game time have passed.
    static void Seconds(float seconds) { Frames(static_cast<int>(std::lround(seconds * 60.0f))); }
};

} // namespace game::testing
