#!/usr/bin/env bash
# Starts the game: with options, as they say; without, the window when there is a display to
# open it on, otherwise (or when the window cannot open) the bot plays the three levels headless.
set -uo pipefail
spellhands="$(dirname "$0")/../build/release/src/app/spellhands"
if [ "$#" -gt 0 ]; then
    exec "$spellhands" "$@"
fi
if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
    "$spellhands"
    code=$?
    # 2: no window could be opened (the game said why); anything else is the game's own answer.
    [ "$code" -ne 2 ] && exit "$code"
fi
echo "spellhands: no window; the bot plays the three levels headless instead"
exec "$spellhands" --headless --autoplay 3
