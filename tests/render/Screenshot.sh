#!/usr/bin/env bash
# Takes a screenshot in a real window under a virtual X server with Mesa's software renderer, then
# lets the render tests check the picture.
# Usage: Screenshot.sh SPELLHANDS RENDER_TESTS WORK_DIR PICTURE_VARIABLE TEST_SUITE [SPELLHANDS OPTIONS...]
#   the picture is saved as WORK_DIR/screenshot.png and named to the tests in PICTURE_VARIABLE
set -euo pipefail
spellhands=$1
tests=$2
work=$3
variable=$4
suite=$5
shift 5
if ! command -v xvfb-run >/dev/null 2>&1; then
    echo "SKIPPED: xvfb-run is not installed; scripts/install-deps.sh installs it (Debian package xvfb)"
    exit 77
fi
rm -rf "$work"
mkdir -p "$work"
picture="$work/screenshot.png"
LIBGL_ALWAYS_SOFTWARE=1 xvfb-run -a -s "-screen 0 1280x1024x24" \
    "$spellhands" "$@" --screenshot "$picture" --data-dir "$work/data"
test -s "$picture"
env "$variable=$picture" "$tests" --gtest_filter="$suite.*" --gtest_brief=0
