#!/usr/bin/env bash
# Takes two pictures of the first level in a real window under a virtual X server: one while the
# bot fights (the gun slider at the bottom), one when the gun progress window opens after the
# win; then lets the render tests check both.
# Usage: GunWindowsScreenshot.sh SPELLHANDS RENDER_TESTS WORK_DIR
set -euo pipefail
spellhands=$1
tests=$2
work=$3
if ! command -v xvfb-run >/dev/null 2>&1; then
    echo "SKIPPED: xvfb-run is not installed; scripts/install-deps.sh installs it (Debian package xvfb)"
    exit 77
fi
rm -rf "$work"
mkdir -p "$work"
# take NAME [OPTIONS...]: saves WORK_DIR/NAME.png, each run with its own fresh store
take() {
    local name=$1
    shift
    LIBGL_ALWAYS_SOFTWARE=1 xvfb-run -a -s "-screen 0 1280x1024x24" \
        "$spellhands" --autoplay 1 --seed 7 "$@" --screenshot "$work/$name.png" --data-dir "$work/data-$name"
    test -s "$work/$name.png"
}
take slider
take progress --screenshot-at-gun-progress
env SPELLHANDS_SLIDER_SCREENSHOT="$work/slider.png" SPELLHANDS_GUN_PROGRESS_SCREENSHOT="$work/progress.png" \
    "$tests" --gtest_filter="GunWindowsScreenshotTest.*" --gtest_brief=0
