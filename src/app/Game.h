#pragma once

#include "app/CommandLine.h"

namespace app {

// Sets up the engine and the services for a run and plays it; returns the process exit code.
int Run(const CommandLine& line);

} // namespace app
