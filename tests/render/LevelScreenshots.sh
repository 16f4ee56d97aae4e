#!/usr/bin/env bash
# Takes the first-fight picture of every level with scripts/screenshots.sh, then lets the render
# tests check that each shows its enemies apart from the ground.
# Usage: LevelScreenshots.sh SPELLHANDS RENDER_TESTS WORK_DIR
set -euo pipefail
spellhands=$1
tests=$2
work=$3
if ! command -v xvfb-run >/dev/null 2>&1 || ! command -v sqlite3 >/dev/null 2>&1; then
    echo "SKIPPED: xvfb-run and sqlite3 are needed; scripts/install-deps.sh installs them"
    exit 77
fi
rm -rf "$work"
SPELLHANDS="$spellhands" "$(dirname "$0")/../../scripts/screenshots.sh" --levels "$work"
pictures=$(ls "$work"/level*.png | tr '\n' ':')
test -n "$pictures"
env SPELLHANDS_LEVEL_SCREENSHOTS="$pictures" "$tests" --gtest_filter="LevelScreenshotTest.*" --gtest_brief=0
