/*
 * Describes the level list to the type registry and tests in two steps, stopping at the first
 * failure, whether it can be used.
 */
#include "game/frame/PlayableLevels.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/data/TypeRegistry.h"

namespace game {

ENGINE_RECORD(PlayableLevel)
{
    type.Field("sceneName", &PlayableLevel::sceneName).Field("repeatable", &PlayableLevel::repeatable);
}

ENGINE_ASSET(PlayableLevels) { type.Field("levels", &PlayableLevels::levels); }

bool PlayableLevels::IsUsable() const
{
    if (levels.empty()) {
        engine::Log::Error("Level list '{}' is empty", assetPath());
        return false;
    }
    // none_of is true for an empty list too, so the check above must come first to log the right
    // reason.
    if (std::none_of(levels.begin(), levels.end(), [](const PlayableLevel& level) { return level.repeatable; })) {
        engine::Log::Error("Level list '{}' has no repeatable level", assetPath());
        return false;
    }
    return true;
}

} // namespace game
