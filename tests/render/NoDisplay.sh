#!/usr/bin/env bash
# Without a display, with a display that does not answer, with only an invisible (off-screen)
# video driver, or without OpenGL 3.3, the window says how to run headless and exits with 2 at
# once, instead of playing on in a window nobody sees.
# Usage: NoDisplay.sh SPELLHANDS WORK_DIR
set -uo pipefail
spellhands=$1
work=$2
rm -rf "$work"
mkdir -p "$work"

expect_no_window() {
    local label=$1
    shift
    local output code
    # No --frames: a game that opened an invisible window would run until the timeout.
    output=$(timeout 60 "$@" --scene Sample --data-dir "$work/data" 2>&1)
    code=$?
    if [ "$code" -ne 2 ]; then
        echo "FAIL ($label): exit code $code, expected 2"; echo "$output"; return 1
    fi
    if ! grep -q -- "--headless" <<<"$output"; then
        echo "FAIL ($label): the message does not say how to run headless"; echo "$output"; return 1
    fi
    echo "ok ($label): $(grep -m1 'cannot open' <<<"$output")"
}

failed=0
expect_no_window "no display, X11 asked for" env -u DISPLAY -u WAYLAND_DISPLAY SDL_VIDEODRIVER=x11 "$spellhands" || failed=1
expect_no_window "no display, any driver" env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER "$spellhands" || failed=1
expect_no_window "a display that does not answer" env -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER DISPLAY=:7931 "$spellhands" || failed=1
expect_no_window "only the off-screen driver" env SDL_VIDEODRIVER=offscreen "$spellhands" || failed=1
if command -v xvfb-run >/dev/null 2>&1; then
    # Mesa offers only what the override says: an OpenGL 2.1 display.
    expect_no_window "no OpenGL 3.3" env LIBGL_ALWAYS_SOFTWARE=1 MESA_GL_VERSION_OVERRIDE=2.1 MESA_GLSL_VERSION_OVERRIDE=120 \
        xvfb-run -a "$spellhands" || failed=1
else
    echo "SKIPPED (no OpenGL 3.3): xvfb-run is not installed"
fi
exit $failed
