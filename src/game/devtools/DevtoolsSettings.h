#pragma once

#include <string_view>

namespace game {

// What a build decides about the tester's tools (set when the game is configured, never in
// code): a store build may leave the developer window out, and the remote logger's endpoint is
// a write capability that must not travel as content or in the log.
class DevtoolsSettings {
public:
    // The four digits that open the developer window.
    [[nodiscard]] static std::string_view AccessCode();
    // False in a build made without the developer window: the hidden control does nothing.
    [[nodiscard]] static bool IsDevelopWindowIncluded();
    // The remote logger's endpoint when its scene object names none; may be empty.
    [[nodiscard]] static std::string_view RemoteLogEndpoint();
};

} // namespace game
