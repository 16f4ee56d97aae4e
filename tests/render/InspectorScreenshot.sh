#!/usr/bin/env bash
# Takes two screenshots of the same scene at the same frame in a real window under a virtual X
# server, one with the inspector shown, then lets the render tests compare them.
# Usage: InspectorScreenshot.sh SPELLHANDS RENDER_TESTS WORK_DIR [SPELLHANDS OPTIONS...]
set -euo pipefail
spellhands=$1
tests=$2
work=$3
shift 3
if ! command -v xvfb-run >/dev/null 2>&1; then
    echo "SKIPPED: xvfb-run is not installed; scripts/install-deps.sh installs it (Debian package xvfb)"
    exit 77
fi
rm -rf "$work"
mkdir -p "$work"
for shown in plain inspector; do
    extra=()
    [ "$shown" = inspector ] && extra=(--inspector)
    LIBGL_ALWAYS_SOFTWARE=1 xvfb-run -a -s "-screen 0 1280x1024x24" \
        "$spellhands" "$@" "${extra[@]}" --screenshot "$work/$shown.png" --data-dir "$work/data-$shown"
    test -s "$work/$shown.png"
done
SPELLHANDS_PLAIN_SCREENSHOT="$work/plain.png" SPELLHANDS_INSPECTOR_SCREENSHOT="$work/inspector.png" \
    "$tests" --gtest_filter="InspectorScreenshotTest.*" --gtest_brief=0
