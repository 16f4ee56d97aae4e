#pragma once

#include "app/CommandLine.h"

namespace app {

// What a run needs around the engine, as the command line asks: the content, the saves in the
// data folder, the seed and the outside services' stand-ins. Undone in reverse when it goes.
class Session {
public:
    explicit Session(const CommandLine& line);
    ~Session();
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;
};

// Sets up the engine and the services for a run and plays it; returns the process exit code.
int Run(const CommandLine& line);

} // namespace app
