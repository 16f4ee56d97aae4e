#!/usr/bin/env bash
# Runs a command under a virtual X server with Mesa's software renderer.
# Usage: InWindow.sh COMMAND [ARGUMENTS...]
set -euo pipefail
if ! command -v xvfb-run >/dev/null 2>&1; then
    echo "SKIPPED: xvfb-run is not installed; scripts/install-deps.sh installs it (Debian package xvfb)"
    exit 77
fi
# Without -noreset the server starts over whenever its last window closes, and a window opened
# in that moment finds no display: the command may open several windows one after the other.
LIBGL_ALWAYS_SOFTWARE=1 exec xvfb-run -a -s "-screen 0 1280x1024x24 -noreset" "$@"
