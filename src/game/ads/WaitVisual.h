#pragma once

#include "engine/data/EnumNames.h"

namespace game {

// How a rewarded-video button shows that no video is ready yet: dimmed and unpressable, or
// hidden behind a turning loading picture. Stored by number in scene data.
enum class WaitVisual { FadeWhileWait = 0, RotateLoadImage = 1 };

} // namespace game

ENGINE_ENUM_NAMES(game::WaitVisual, {{game::WaitVisual::FadeWhileWait, "FadeWhileWait"}, {game::WaitVisual::RotateLoadImage, "RotateLoadImage"}});
