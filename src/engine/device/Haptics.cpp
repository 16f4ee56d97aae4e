/*
 * Keeps one flag that Initialize sets and nothing here clears; vibration requests do nothing.
 */
#include "engine/device/Haptics.h"

namespace engine {

namespace {
bool isInitialized = false;
} // namespace

void Haptics::Initialize() { isInitialized = true; }

bool Haptics::initialized() { return isInitialized; }

void Haptics::Vibrate([[maybe_unused]] int milliseconds) {}

} // namespace engine
