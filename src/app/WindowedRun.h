#pragma once

#include <string>

#include "app/CommandLine.h"

namespace app {

// Process exit code for "this machine cannot show the window".
inline constexpr int kExitNoWindow = 2;

// Plays `scene` in the window until the player closes it, or for --frames frames. With
// --screenshot the frames are 1/60 s each (the picture is the same on every run) and the last
// one is saved as a PNG. Returns the exit code; kExitNoWindow, after telling how to run
// headless, when there is no display or no OpenGL 3.3.
int RunWindowed(const CommandLine& line, const std::string& scene);

} // namespace app
