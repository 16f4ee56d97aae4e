#pragma once

#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Ref.h"
#include "engine/scene/Behaviour.h"

namespace engine {
class Renderer;
}

namespace game {

// Lights on a pine tree that flicker: after a random pause the renderer's emission map becomes
// the next picture of the list, round and round, for as long as the tree lives. The first change
// comes after the first pause.
//
// Bad data does not stop the level: without pictures or a renderer the tree stays dark (logged);
// a pause range given the wrong way round is turned over, a negative pause counts as none, and a
// start index outside the list starts at the first picture.
class PineTreeLights : public engine::Behaviour {
public:
    static constexpr const char* EmissionMapName = "_EmissionMap";

    // Shortest and longest pause between changes, seconds.
    glm::vec2 _flickPeriodRange{0.3f, 0.8f};
    engine::Ref<engine::Renderer> _renderer;
    std::vector<std::string> _emissionTextures;
    int _currentMapIndex = 0;

    // The pause before the next change, within the range.
    [[nodiscard]] float NextPause() const;
    // Shows the current picture and moves the index on, wrapping after the last.
    void ShowNextMap();

protected:
    void Start() override;

private:
    engine::Sequence Flicker();
};

} // namespace game
