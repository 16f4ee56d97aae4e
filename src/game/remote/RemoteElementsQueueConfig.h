/*
 * Ties a six-member enumeration to the shared variant configuration, which reads the value, steps
 * the manual switch and describes the scene fields. The class itself adds only its two keys.
 */
#pragma once

#include <string_view>

#include "engine/data/EnumNames.h"
#include "game/remote/RemoteVariantConfig.h"

namespace game {
// Control has to stay 0, because the base falls back to Enum{} for an unknown number: a value of 6
// plays Control.
enum class ElementsQueueConfig { Control = 0, Queue1 = 1, Queue2 = 2, Queue3 = 3, Queue4 = 4, Queue5 = 5 };
} // namespace game

// The manual switch takes the last entry here as the end of its cycle, so 5 steps back to 0.
ENGINE_ENUM_NAMES(game::ElementsQueueConfig, {{game::ElementsQueueConfig::Control, "Control"},
                                              {game::ElementsQueueConfig::Queue1, "Queue1"},
                                              {game::ElementsQueueConfig::Queue2, "Queue2"},
                                              {game::ElementsQueueConfig::Queue3, "Queue3"},
                                              {game::ElementsQueueConfig::Queue4, "Queue4"},
                                              {game::ElementsQueueConfig::Queue5, "Queue5"}});

namespace game {

// An order of elements the server can choose; no part of the game acts on it yet.
class RemoteElementsQueueConfig : public RemoteVariantConfig<RemoteElementsQueueConfig, ElementsQueueConfig> {
public:
    static constexpr std::string_view ConfigKey = "ElementsQueue";
    static constexpr std::string_view ManualKey = "ManualElementsQueueConfig";
};

} // namespace game
