#pragma once

#include "engine/core/Ref.h"
#include "engine/scene/Behaviour.h"

namespace engine {
class Scene;
}

namespace platform {
class CrossPromoView;
}

namespace game {

class Observer;

// Shows the publisher's cross-promotion view on the main screen of a level, from the second
// shown level on, and hides it while a level is played or a window covers the screen. It
// survives scene loads and subscribes anew in every level scene; the publisher SDK's
// ready listener is added once for the whole run.
class CrossPromoHolder : public engine::Behaviour {
public:
    static constexpr const char* kBootSceneName = "0Preload";
    static constexpr const char* kMetaGameSceneName = "MetaGame";

    // Data: the view, a child of this object so that it survives with it.
    engine::Ref<platform::CrossPromoView> crossPromoView;

    // Shows the view unless a level is being played.
    void TryShowCrossPromo();
    void HideCrossPromo();

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void OnSceneLoaded(const engine::Scene& scene);
    void OnCrossPromoReady();
    void SubscribeTo(Observer& hub);
    void UnsubscribeFromHub();
    void SetShown(bool shown);

    engine::Ref<Observer> hub_;
    bool readyListenerAdded_ = false;
    bool serving_ = false;
    // Whether the current scene is one where the view may show at all.
    bool showsInThisScene_ = false;
};

} // namespace game
