#pragma once

#include "engine/scene/Behaviour.h"

namespace game {

// Marks the camera that shows the hands in the shop.
class CameraForShopHands : public engine::Behaviour {};

} // namespace game
