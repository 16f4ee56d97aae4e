#pragma once

#include "engine/scene/GameObject.h"
#include "engine/ui/Image.h"
#include "game/ui/bars/SceneLineProgressBar.h"

namespace game::testing {

// Two kinds of scene bar that only the tests know, so that broadcasts can be told apart.
class RedBar : public SceneLineProgressBar<RedBar> {};
class BlueBar : public SceneLineProgressBar<BlueBar> {};

struct BarLook {
    SmoothType smoothType = SmoothType::None;
    float smoothDuration = 0.0f;
    VisualBehaviour visualBehaviour = VisualBehaviour::SameAsActual;
    FillDirection fillDirection = FillDirection::Original;
};

// A bar with its own filled image on a new object of the active scene.
template <typename Bar>
Bar& MakeBar(const char* name, BarLook look = {})
{
    engine::GameObject& object = engine::GameObject::Create(name);
    engine::Image& image = object.AddComponent<engine::Image>();
    Bar& bar = object.AddComponent<Bar>();
    bar.progressBarImage = &image;
    bar.smoothType = look.smoothType;
    bar.smoothDuration = look.smoothDuration;
    bar.visualBehaviour = look.visualBehaviour;
    bar.fillDirection = look.fillDirection;
    return bar;
}

inline float Fill(const LineProgressBar& bar) { return bar.progressBarImage->fillAmount(); }

} // namespace game::testing
