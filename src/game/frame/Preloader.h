#pragma once

#include <memory>

#include "engine/core/Ref.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/SceneManager.h"
#include "game/remote/RemoteReadiness.h"

namespace game {

class LevelManager;

// The boot scene's first step: counts the launch, waits for the publisher SDK to be ready, then
// loads the current level in the background and lets it replace the boot scene.
// Readiness that never comes is not waited for past `readinessTimeoutSeconds` of real time: the
// boot goes on with the default values, as the configurations do.
class Preloader : public engine::Behaviour {
public:
    engine::Ref<LevelManager> levelManager;
    float readinessTimeoutSeconds = RemoteReadiness::kDefaultTimeoutSeconds;

    // Starts the activation sequence once more.
    void ActivateGeneralGameScene();

protected:
    void Awake() override;

private:
    void OnPublisherReady();
    engine::Sequence LoadLevel();
    engine::Sequence Activate();

    std::shared_ptr<engine::SceneLoadOperation> loadingOperation;
    RemoteReadiness readiness_;
    bool readyHandled_ = false;
};

} // namespace game
