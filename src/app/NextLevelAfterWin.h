#pragma once

#include "engine/core/Event.h"
#include "engine/core/Ref.h"

namespace engine {
class Scene;
}

namespace game {
class Observer;
}

namespace app {

// In the window, a won level goes on to the next one by itself after a short look at the finish,
// as the last of the level-end windows will once the game has them.
class NextLevelAfterWin {
public:
    static constexpr double kLookSeconds = 2.0;

    NextLevelAfterWin();
    ~NextLevelAfterWin();
    NextLevelAfterWin(const NextLevelAfterWin&) = delete;
    NextLevelAfterWin& operator=(const NextLevelAfterWin&) = delete;

    // Once a frame.
    void Update();

private:
    void Watch(const engine::Scene& scene);
    void Unwatch();

    engine::Event<const engine::Scene&>::HandlerId sceneLoaded_ = 0;
    engine::Ref<game::Observer> hub_;
    engine::Event<>::HandlerId winHandler_ = 0;
    double wonAt_ = -1.0;
};

} // namespace app
