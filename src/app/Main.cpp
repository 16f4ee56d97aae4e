/*
 * Parses the arguments and hands over to Run; a bad command line prints the error and usage to
 * stderr and exits with 2, while help goes to stdout and exits with 0.
 */
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "app/Game.h"

int main(int argc, char** argv)
{
    std::vector<std::string> arguments(argv + 1, argv + argc);
    std::string error;
    const std::optional<app::CommandLine> line = app::ParseCommandLine(arguments, error);
    if (!line) {
        std::fprintf(stderr, "spellhands: %s\n%s", error.c_str(), app::Usage());
        return 2;
    }
    if (line->help) {
        std::fputs(app::Usage(), stdout);
        return 0;
    }
    return app::Run(*line);
}
