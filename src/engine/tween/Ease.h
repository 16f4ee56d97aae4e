#pragma once

#include "engine/data/EnumNames.h"

namespace engine {

// How a tween's progress maps onto its value. Linear is the default of every tween that names
// no ease; the others are the usual curves for screen elements. Back and elastic overshoot.
enum class Ease {
    Linear,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InSine,
    OutSine,
    InOutSine,
    InBack,
    OutBack,
    InOutBack,
    InElastic,
    OutElastic,
    InOutElastic,
};

// The eased progress for a linear progress t. Exactly 0 at t <= 0 and exactly 1 at t >= 1, so a
// tween always lands on its end value whatever its ease.
[[nodiscard]] float ApplyEase(Ease ease, float t);

} // namespace engine

ENGINE_ENUM_NAMES(engine::Ease, {{engine::Ease::Linear, "Linear"},
                                 {engine::Ease::InQuad, "InQuad"},
                                 {engine::Ease::OutQuad, "OutQuad"},
                                 {engine::Ease::InOutQuad, "InOutQuad"},
                                 {engine::Ease::InCubic, "InCubic"},
                                 {engine::Ease::OutCubic, "OutCubic"},
                                 {engine::Ease::InOutCubic, "InOutCubic"},
                                 {engine::Ease::InSine, "InSine"},
                                 {engine::Ease::OutSine, "OutSine"},
                                 {engine::Ease::InOutSine, "InOutSine"},
                                 {engine::Ease::InBack, "InBack"},
                                 {engine::Ease::OutBack, "OutBack"},
                                 {engine::Ease::InOutBack, "InOutBack"},
                                 {engine::Ease::InElastic, "InElastic"},
                                 {engine::Ease::OutElastic, "OutElastic"},
                                 {engine::Ease::InOutElastic, "InOutElastic"}});
