#!/usr/bin/env bash
# The headless game is killed with SIGKILL at random moments while the bot plays, and started
# again on the same data folder. After every kill the store passes SQLite's integrity check, is
# never moved aside, and its saved level never goes back from the last level the bot reported won.
# Every eighth kill is followed by a short run that ends by itself after one level: the win of a
# run's last level is kept as well. A run that ends before its kill (the bot gave up) is checked
# the same way and another run is started, up to a few more than asked for.
# Usage: Durability.sh SPELLHANDS WORK_DIR [KILLS] [SEED]
set -uo pipefail
spellhands=$1
work=$2
kills=${3:-24}
seed=${4:-18}
rm -rf "$work"
mkdir -p "$work"
data=$work/data
failed=0
fail() { echo "FAIL: $*"; failed=1; }
command -v sqlite3 >/dev/null || { echo "FAIL: no sqlite3 command (scripts/install-deps.sh installs it)"; exit 1; }

RANDOM=$seed # the same moments on every run of the test
lastWon=0    # the highest level number the bot has reported won
lastSaved=1  # the level number the store held after the previous run
killed=0
ended=0
started=$SECONDS

# The numbers of the levels the bot reported won; the line is printed once the win is saved.
note_wins() { # output file
    local won
    won=$(grep -E '^shown level [0-9]+ .* won ' "$1" | awk '{ print $3 }' | sort -n | tail -1)
    if [ -n "$won" ] && [ "$won" -gt "$lastWon" ]; then lastWon=$won; fi
}

# The store as the next start finds it. The check reads a copy: its own connection folds the
# journal into the file when it closes, and the game is to find the store as the kill left it.
inspect() { # run name, output file
    local run=$1 out=$2
    if grep -q 'memory only' "$out"; then fail "$run: the game gave up the store: $(grep -m1 'memory only' "$out")"; fi
    if compgen -G "$data/prefs.db.corrupt-*" >/dev/null; then fail "$run: a store was moved aside: $(ls "$data")"; fi
    [ -e "$data/prefs.db" ] || return 0
    rm -rf "$work/copy"
    mkdir -p "$work/copy"
    cp "$data"/prefs.db* "$work/copy/"
    local verdict
    verdict=$(sqlite3 "$work/copy/prefs.db" 'PRAGMA integrity_check' 2>&1)
    [ "$verdict" = ok ] || fail "$run: the store fails the integrity check: $verdict"
    local index=0 shown=1 circle=0 key value
    while read -r key value; do
        case $key in
        currentLevel) index=$value ;;
        currentUILevel) shown=$value ;;
        circleLevelPassed) circle=$value ;;
        esac
    done < <(sqlite3 -separator ' ' "$work/copy/prefs.db" \
        "SELECT key, value FROM prefs WHERE key IN ('currentLevel', 'currentUILevel', 'circleLevelPassed')")
    [ "$shown" -gt "$lastWon" ] || fail "$run: the store holds level $shown after level $lastWon was reported won"
    [ "$shown" -ge "$lastSaved" ] || fail "$run: the saved level went back from $lastSaved to $shown"
    # Until the list has been played through, a level's number and its index are saved together.
    if [ "$circle" != 1 ] && [ "$index" -ne $((shown - 1)) ]; then
        fail "$run: level $shown is saved with the index $index"
    fi
    lastSaved=$shown
}

for ((i = 1; killed < kills && i <= kills + 12; i++)); do
    moment=$((5 + RANDOM % 196)) # hundredths of a second of play: 0.05 s to 2.00 s
    run=kill$i
    "$spellhands" --headless --autoplay 1000 --seed $((seed + i)) --data-dir "$data" >"$work/$run.out" 2>&1 &
    pid=$!
    sleep "$(printf '%d.%02d' $((moment / 100)) $((moment % 100)))"
    if kill -KILL "$pid" 2>/dev/null; then
        killed=$((killed + 1))
    else
        echo "$run ended before the kill at ${moment}0 ms: $(tail -1 "$work/$run.out")"
        ended=$((ended + 1))
    fi
    wait "$pid" 2>/dev/null
    note_wins "$work/$run.out"
    inspect "$run" "$work/$run.out"

    if ((i % 8 == 0)); then
        run=end$i
        "$spellhands" --headless --autoplay 1 --seed $((seed + i)) --data-dir "$data" >"$work/$run.out" 2>&1
        code=$?
        ended=$((ended + 1))
        [ "$code" -eq 0 ] || [ "$code" -eq 1 ] || fail "$run exited with $code"
        note_wins "$work/$run.out"
        inspect "$run" "$work/$run.out"
    fi
done

echo "$killed kills and $ended runs to their end in $((SECONDS - started)) s; level $lastWon was the last reported won, level $lastSaved is saved"
[ "$killed" -ge "$kills" ] || fail "only $killed of $kills runs were killed"
[ "$lastWon" -gt 0 ] || fail "no level was won: the kills came too early to test anything"
[ "$failed" -eq 0 ] && echo "ok: after every kill the store was sound and kept every level won"
exit $failed
