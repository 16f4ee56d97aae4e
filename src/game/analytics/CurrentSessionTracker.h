#pragma once

#include <cstdint>
#include <string>

#include "engine/scene/Behaviour.h"

namespace engine {
class Scene;
struct SceneInfo;
} // namespace engine

namespace game {

// What the current run of the app has seen: how many times a level scene asked for the next
// level, and the name of the scene unloaded last. Made in the boot scene, it lives for the whole
// run; the counters start again at every launch.
class CurrentSessionTracker : public engine::Behaviour {
public:
    static constexpr const char* kBootSceneName = "0Preload";

    [[nodiscard]] static std::int32_t RegularLevelsPassed() { return regularLevelsPassed_; }
    [[nodiscard]] static const std::string& PreviousSceneName() { return previousSceneName_; }

protected:
    void Start() override;
    void OnDestroy() override;

private:
    void OnSceneUnloaded(const engine::SceneInfo& scene);
    void OnSceneLoaded(const engine::Scene& scene);

    bool tracking_ = false;

    static inline std::int32_t regularLevelsPassed_ = 0;
    static inline std::string previousSceneName_ = kBootSceneName;
};

} // namespace game
