#pragma once

namespace engine {

// Short vibrations. Desktop builds have no motor: every request is accepted and does nothing,
// so callers need no platform test of their own beyond Device::IsMobile().
class Haptics {
public:
    static void Initialize();
    [[nodiscard]] static bool initialized();
    // Requests of zero or fewer milliseconds are ignored.
    static void Vibrate(int milliseconds);
};

} // namespace engine
