#pragma once

#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Ref.h"
#include "engine/math/Math.h"
#include "engine/scene/Behaviour.h"

namespace engine {
class Renderer;
}

namespace game {

class EnemyHealth;

// One band of the health tint: between the two percentages of maxHealth (both excluded) the
// materials lean towards `color`.
struct HealthPercentToColor {
    glm::vec2 minMaxHealthPercent{0.0f, 100.0f};
    engine::Color color = engine::Color::white;
};

// Tints what the enemy's renderers draw (their colour overrides; the materials stay shared): at
// once into the defeat colours when it is defeated, and towards the colour of its current health
// band whenever UpdateVisual is called.
class EnemyHealthVisual : public engine::Behaviour {
public:
    static constexpr std::string_view HighlightColor = "_HColor";
    static constexpr std::string_view ShadowColor = "_SColor";

    engine::Ref<EnemyHealth> health;
    std::vector<HealthPercentToColor> percentToColor;
    engine::Color defeatedColor = engine::Color::black;
    std::vector<engine::Ref<engine::Renderer>> renderers;

    // Moves every drawn main colour a step (20 × frame time) towards the colour of the band
    // the health is in; nothing while the health is in no band or already there.
    void UpdateVisual();

protected:
    void Start() override;
    void OnDestroy() override;

private:
    void ShowDefeated();
    [[nodiscard]] engine::Color BandColor() const;
};

} // namespace game
