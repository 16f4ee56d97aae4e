#!/usr/bin/env bash
# With the city switched on, the bot visits it from the offer after won levels and from the main
# screen, builds, collects what was mined, and goes back to the levels; a second run on the same
# saved progress finds the same city and builds on it.
# Usage: City.sh SPELLHANDS REMOTE_CONFIG WORK_DIR
set -uo pipefail
spellhands=$1
remote=$2
work=$3
rm -rf "$work"
mkdir -p "$work"
failed=0
fail() { echo "FAIL: $*"; failed=1; }

buildings() { # the buildings of the saved city, in list order, one a line
    sqlite3 "$work/data/prefs.db" "select value from prefs where key = 'PlayerCityProgress'" | grep -oE '"buildingName":"[A-Za-z]+' | cut -d'"' -f4
}

"$spellhands" --headless --autoplay 12 --seed 7 --data-dir "$work/data" --remote-config "$remote" >"$work/first.out" 2>&1
code=$?
[ "$code" -eq 0 ] || fail "the run exited with $code"
grep -E '^(shown level|city|autoplay) ' "$work/first.out"
grep -qE '^city visit 1 built [1-9]' "$work/first.out" || fail "the first city visit built nothing"
grep -qE '^city visit [0-9]+ built [0-9]+ collected [1-9]' "$work/first.out" || fail "no city visit collected mined coins"
# A lost level is restarted like a player would; what must not happen is a level that hangs.
grep -qE '^autoplay .* 0 timed out' "$work/first.out" || fail "a level timed out"
[ "$(grep -c '^shown level .* won ' "$work/first.out")" -ge 10 ] || fail "fewer than 10 of the 12 levels were won"
if grep -E '^\[(Error|Exception|Assert)' "$work/first.out"; then fail "the run logged errors"; fi

if command -v sqlite3 >/dev/null; then
    buildings >"$work/first.city"
    [ -s "$work/first.city" ] || fail "no building was saved"
    "$spellhands" --headless --autoplay 4 --seed 7 --data-dir "$work/data" --remote-config "$remote" >"$work/second.out" 2>&1
    code=$?
    [ "$code" -eq 0 ] || fail "the run after the restart exited with $code"
    buildings >"$work/second.city"
    head -n "$(wc -l <"$work/first.city")" "$work/second.city" | cmp -s - "$work/first.city" || fail "the restarted game lost buildings of the first run"
    if grep -E '^\[(Error|Exception|Assert)' "$work/second.out"; then fail "the run after the restart logged errors"; fi
fi
exit $failed
