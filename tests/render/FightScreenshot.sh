#!/usr/bin/env bash
# The bot plays the first level in a real window under a virtual X server; the picture taken half
# a second into its first attack is checked by FightScreenshotTest.cpp.
# Usage: FightScreenshot.sh SPELLHANDS RENDER_TESTS WORK_DIR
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
picture="$work/fight.png"
LIBGL_ALWAYS_SOFTWARE=1 xvfb-run -a -s "-screen 0 1280x1024x24" \
    "$spellhands" --autoplay 1 --seed 7 --screenshot "$picture" --data-dir "$work/data"
test -s "$picture"
SPELLHANDS_FIGHT_SCREENSHOT="$picture" "$tests" --gtest_filter='FightScreenshotTest.*' --gtest_brief=0
