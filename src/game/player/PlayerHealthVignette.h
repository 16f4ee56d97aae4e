#pragma once

#include "engine/core/Ref.h"
#include "engine/scene/Behaviour.h"

namespace engine {
class Image;
}

namespace game {

class Observer;

// The red screen edge that shows how hurt the player is: the image's alpha follows each hit and
// fades to transparent while the health refills.
class PlayerHealthVignette : public engine::Behaviour {
public:
    engine::Ref<engine::Image> vignette;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void ShowHurt(float hurt);
    void FadeWithRefill(float refill);

    engine::Ref<Observer> hub_;
};

} // namespace game
