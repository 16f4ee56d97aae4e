#!/usr/bin/env bash
# Wins the first level headless with the polymorph event on, then opens the game in a real window
# under a virtual X server on the second level's main screen, where the bonus banner offers the
# arena, takes a screenshot and lets the render tests check it.
# Usage: BonusBannerScreenshot.sh SPELLHANDS RENDER_TESTS REMOTE_CONFIG WORK_DIR
set -euo pipefail
spellhands=$1
tests=$2
remote=$3
work=$4
if ! command -v xvfb-run >/dev/null 2>&1; then
    echo "SKIPPED: xvfb-run is not installed; scripts/install-deps.sh installs it (Debian package xvfb)"
    exit 77
fi
rm -rf "$work"
mkdir -p "$work"
"$spellhands" --headless --autoplay 1 --seed 7 --data-dir "$work/data" --remote-config "$remote" >"$work/first.out" 2>&1
picture="$work/screenshot.png"
LIBGL_ALWAYS_SOFTWARE=1 xvfb-run -a -s "-screen 0 1280x1024x24" \
    "$spellhands" --frames 240 --screenshot "$picture" --data-dir "$work/data" --remote-config "$remote"
test -s "$picture"
env "SPELLHANDS_BONUS_SCREENSHOT=$picture" "$tests" --gtest_filter="BonusBannerScreenshotTest.*" --gtest_brief=0
