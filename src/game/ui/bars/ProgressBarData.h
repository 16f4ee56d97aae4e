#pragma once

#include "engine/data/EnumNames.h"

namespace game {

// How a bar reaches a new value.
enum class SmoothType { None = 0, VisuallyOnly = 1, ActuallyAndVisually = 2 };
// Whether the fill shows the progress or what is left of it.
enum class VisualBehaviour { SameAsActual = 0, InvertedRelativeToActual = 1 };
// Whether the fill grows from the usual side or from the opposite one.
enum class FillDirection { Original = 0, Reverted = 1 };

// The payloads of a scene bar of kind T. Each kind has its own types, so a broadcast to one kind
// of bar can never reach another.
template <typename T>
struct InitialData {
    float MinValue = 0.0f;
    float MaxValue = 1.0f;
    float CurrentValue = 0.0f;
};

template <typename T>
struct UpdateData {
    float CurrentValue = 0.0f;
};

template <typename T>
struct OnFinishProgress {};

} // namespace game

ENGINE_ENUM_NAMES(game::SmoothType, {{game::SmoothType::None, "None"},
                                     {game::SmoothType::VisuallyOnly, "VisuallyOnly"},
                                     {game::SmoothType::ActuallyAndVisually, "ActuallyAndVisually"}});
ENGINE_ENUM_NAMES(game::VisualBehaviour, {{game::VisualBehaviour::SameAsActual, "SameAsActual"},
                                          {game::VisualBehaviour::InvertedRelativeToActual, "InvertedRelativeToActual"}});
ENGINE_ENUM_NAMES(game::FillDirection, {{game::FillDirection::Original, "Original"}, {game::FillDirection::Reverted, "Reverted"}});
