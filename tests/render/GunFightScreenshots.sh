#!/usr/bin/env bash
# Takes the fight picture of every gun with scripts/screenshots.sh, then lets the render tests
# check that each gun has one and that each shows its enemies apart from the ground.
# Usage: GunFightScreenshots.sh SPELLHANDS RENDER_TESTS WORK_DIR
set -euo pipefail
spellhands=$1
tests=$2
work=$3
if ! command -v xvfb-run >/dev/null 2>&1 || ! command -v sqlite3 >/dev/null 2>&1; then
    echo "SKIPPED: xvfb-run and sqlite3 are needed; scripts/install-deps.sh installs them"
    exit 77
fi
rm -rf "$work"
# A gun without a picture fails the tests below, which name it.
SPELLHANDS="$spellhands" "$(dirname "$0")/../../scripts/screenshots.sh" --fights "$work" || true
pictures=$(ls "$work"/fight-*.png 2>/dev/null | tr '\n' ':')
env SPELLHANDS_GUN_FIGHT_SCREENSHOTS="$pictures" SPELLHANDS_GUN_FIGHT_DIR="$work" "$tests" --gtest_filter="GunFightScreenshotTest.*" --gtest_brief=0
