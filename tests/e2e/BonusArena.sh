#!/usr/bin/env bash
# With the polymorph event on, the bot takes the main screen's bonus banner once: the wave arena
# is played between regular levels, and the game comes back to the regular level it was at and
# goes on to win the robot level.
# Usage: BonusArena.sh SPELLHANDS REMOTE_CONFIG WORK_DIR
set -uo pipefail
spellhands=$1
remote=$2
work=$3
rm -rf "$work"
mkdir -p "$work"
failed=0
fail() { echo "FAIL: $*"; failed=1; }

"$spellhands" --headless --autoplay 8 --seed 7 --data-dir "$work/data" --remote-config "$remote" >"$work/run.out" 2>&1
code=$?
[ "$code" -eq 0 ] || fail "the run exited with $code"
grep -E '^(shown level|autoplay) ' "$work/run.out" | tee "$work/run.lines"
grep -qE '^shown level [0-9]+ \(Arena01_Snowfield\) won ' "$work/run.lines" || fail "no arena was won"
grep -qE '^shown level [0-9]+ \(Level04_RobotBoss\) won ' "$work/run.lines" || fail "the robot level was not won"
[ "$(grep -c '^shown level [0-9]* (Arena01_Snowfield) ' "$work/run.lines")" -eq 1 ] || fail "the banner's offer was not taken exactly once"
# The level after the arena is the regular level the banner was pressed on.
after=$(grep -A1 '^shown level [0-9]* (Arena01_Snowfield) ' "$work/run.lines" | tail -1 | awk '{print $4}')
[ -n "$after" ] && [ "$after" != "(Arena01_Snowfield)" ] || fail "the arena did not lead back to a regular level"
grep -qE '^autoplay .* 0 timed out' "$work/run.lines" || fail "a level timed out"
if grep -E '^\[(Error|Exception|Assert)' "$work/run.out"; then fail "the run logged errors"; fi
exit $failed
