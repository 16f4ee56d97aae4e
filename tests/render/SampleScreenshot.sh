#!/usr/bin/env bash
# Takes a screenshot of the sample scene in a real window under a virtual X server with Mesa's
# software renderer, then checks the picture (SampleScreenshotTest.cpp).
# Usage: SampleScreenshot.sh SPELLHANDS RENDER_TESTS WORK_DIR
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
picture="$work/sample.png"
LIBGL_ALWAYS_SOFTWARE=1 xvfb-run -a -s "-screen 0 1280x1024x24" \
    "$spellhands" --scene Sample --screenshot "$picture" --frames 30 --data-dir "$work/data"
test -s "$picture"
SPELLHANDS_SAMPLE_SCREENSHOT="$picture" "$tests" --gtest_filter='SampleScreenshotTest.*' --gtest_brief=0
