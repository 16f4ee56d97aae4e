#!/usr/bin/env bash
# The bot plays the game from boot, headless: the levels are won, the same seed gives the same
# lines, an idle bot loses and restarts, a level past the time limit is a hang (exit 1), and bad
# arguments exit with 2.
# Usage: Autoplay.sh SPELLHANDS WORK_DIR [LEVELS]
set -uo pipefail
spellhands=$1
work=$2
levels=${3:-3}
rm -rf "$work"
mkdir -p "$work"
failed=0
fail() { echo "FAIL: $*"; failed=1; }

play() { # name, then the arguments; leaves the level lines in $work/name.lines
    local name=$1
    shift
    "$spellhands" --headless --data-dir "$work/$name.data" "$@" >"$work/$name.out" 2>&1
    local code=$?
    grep -E '^(shown level|autoplay) ' "$work/$name.out" >"$work/$name.lines"
    return $code
}

play first --autoplay "$levels" --seed 7
code=$?
[ "$code" -eq 0 ] || fail "the first run exited with $code"
won=$(grep -c '^shown level .* won ' "$work/first.lines")
[ "$won" -eq "$levels" ] || fail "$won of $levels levels won"
cat "$work/first.lines"
if grep -E '^\[(Error|Exception|Assert)' "$work/first.out"; then fail "the run logged errors"; fi

play second --autoplay "$levels" --seed 7
cmp -s "$work/first.lines" "$work/second.lines" || { fail "a second run with the same seed played differently"; diff "$work/first.lines" "$work/second.lines"; }

# An idle finger loses the first level twice: the restart plays the same level again.
play idle --autoplay 2 --idle --seed 7
code=$?
[ "$code" -eq 0 ] || fail "the idle run exited with $code"
cat "$work/idle.lines"
[ "$(grep -c '^shown level 1 .* lost ' "$work/idle.lines")" -eq 2 ] || fail "the idle bot did not lose level 1 twice"

play limit --autoplay 1 --idle --level-time-limit 1
code=$?
[ "$code" -eq 1 ] || fail "a level past the time limit exited with $code, not 1"
grep -q 'timed-out' "$work/limit.lines" || fail "the level past the time limit is not reported as timed out"

for bad in "--autoplay 0" "--autoplay many" "--autoplay 1 --scene FightYard" "--idle"; do
    # shellcheck disable=SC2086
    "$spellhands" --headless --data-dir "$work/bad.data" $bad >"$work/bad.out" 2>&1
    code=$?
    [ "$code" -eq 2 ] || fail "'$bad' exited with $code, not 2"
done

[ "$failed" -eq 0 ] && echo "ok: $levels levels won twice alike; idle loses and restarts; hangs and bad arguments caught"
exit $failed
