#pragma once

#include "engine/data/EnumNames.h"
#include "engine/math/Math.h"
#include "engine/scene/Component.h"

namespace engine {

// How an element's stream is drawn: flames and embers, a cold mist with crystals, bubbles,
// spray, or a plain glowing beam.
enum class StreamStyle { Beam = 0, Flame = 1, Mist = 2, Bubbles = 3, Spray = 4 };

// A continuous stream drawn from its object along the object's forward axis, up to `length`
// or the first solid in the way, whichever is nearer. Data for the window's effect drawer only:
// the stream's game effect is the gun's own business, and nothing here touches the game.
class StreamLook final : public Component {
public:
    [[nodiscard]] StreamStyle style() const { return style_; }
    [[nodiscard]] Color color() const { return color_; }
    [[nodiscard]] Color edgeColor() const { return edgeColor_; }
    // Width at the muzzle and at the far end, in metres.
    [[nodiscard]] float startWidth() const { return startWidth_; }
    [[nodiscard]] float endWidth() const { return endWidth_; }
    [[nodiscard]] float length() const { return length_; }
    // Flames, crystals, bubbles or drops along the stream at once.
    [[nodiscard]] int particles() const { return particles_; }

protected:
    void Awake() override;

private:
    friend struct StreamLookFields;

    StreamStyle style_ = StreamStyle::Beam;
    Color color_ = Color::white;
    Color edgeColor_ = Color::clear;
    float startWidth_ = 0.08f;
    float endWidth_ = 0.5f;
    float length_ = 12.0f;
    int particles_ = 24;
};

} // namespace engine

ENGINE_ENUM_NAMES(engine::StreamStyle, {{engine::StreamStyle::Beam, "Beam"},
                                        {engine::StreamStyle::Flame, "Flame"},
                                        {engine::StreamStyle::Mist, "Mist"},
                                        {engine::StreamStyle::Bubbles, "Bubbles"},
                                        {engine::StreamStyle::Spray, "Spray"}});
