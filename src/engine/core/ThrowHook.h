#pragma once

namespace engine {

inline constexpr int kMaxThrowFrames = 48;

// The call stack of the last C++ throw on this thread; returns the number of frames.
int LastThrowFrames(void* const** frames);

} // namespace engine
