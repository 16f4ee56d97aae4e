/*
 * Exposes the three build-time macros as functions, so callers need not name the macros, and stops
 * compilation if one is undefined.
 */
#include "game/devtools/DevtoolsSettings.h"

// The build passes all three in (src/game/CMakeLists.txt).
#if !defined(SPELLHANDS_DEVELOP_CODE) || !defined(SPELLHANDS_DEVELOP_WINDOW) || !defined(SPELLHANDS_REMOTE_LOG_ENDPOINT)
#error "the developer tools' build settings are missing"
#endif

namespace game {

std::string_view DevtoolsSettings::AccessCode() { return SPELLHANDS_DEVELOP_CODE; }

bool DevtoolsSettings::IsDevelopWindowIncluded() { return SPELLHANDS_DEVELOP_WINDOW != 0; }

std::string_view DevtoolsSettings::RemoteLogEndpoint() { return SPELLHANDS_REMOTE_LOG_ENDPOINT; }

} // namespace game
