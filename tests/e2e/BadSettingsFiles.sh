#!/usr/bin/env bash
# The headless game started on settings files it cannot use: a number beyond a double, nesting
# without end, an endless device. Each run logs the file by name, plays on the defaults and wins
# its level; a broken remote configuration plays exactly like the shipped one, whose values are
# the defaults.
# Usage: BadSettingsFiles.sh SPELLHANDS CONTENT_DIR WORK_DIR
set -uo pipefail
spellhands=$1
content=$2
work=$3
rm -rf "$work"
mkdir -p "$work"
failed=0
fail() { echo "FAIL: $*"; failed=1; }

play() { # name, then the arguments; leaves the output in $work/name.out, the level lines in $work/name.lines
    local name=$1
    shift
    timeout 300 "$spellhands" --headless --autoplay 1 --seed 3 --data-dir "$work/$name.data" "$@" >"$work/$name.out" 2>&1
    local code=$?
    grep -E '^(shown level|autoplay) ' "$work/$name.out" >"$work/$name.lines"
    return $code
}

expect_defaults() { # name, the file the run was given, what its log line says
    local name=$1 file=$2 complaint=$3
    [ "$code" -eq 0 ] || fail "$name: the run exited with $code"
    grep -q '^shown level .* won ' "$work/$name.lines" || fail "$name: the level was not won"
    grep -F "'$file'" "$work/$name.out" | grep -F "$complaint" | grep -qF 'using defaults' ||
        fail "$name: no log line names '$file' with '$complaint'"
    if grep -E '^\[(Exception|Assert)' "$work/$name.out"; then fail "$name: the run logged an exception"; fi
}

play shipped
code=$?
[ "$code" -eq 0 ] || fail "the run on the shipped settings exited with $code"

echo '{"values": {"InterstitialsTimer": 1e309}}' >"$work/overflow.json"
printf '{"values": %s%s}' "$(printf '[%.0s' $(seq 100000))" "$(printf ']%.0s' $(seq 100000))" >"$work/deep.json"
for name in overflow deep; do
    play "remote-$name" --remote-config "$work/$name.json"
    code=$?
    expect_defaults "remote-$name" "$work/$name.json" "not valid JSON"
    cmp -s "$work/shipped.lines" "$work/remote-$name.lines" || fail "remote-$name: the defaults played unlike the shipped answer"
done

play remote-endless --remote-config /dev/zero
code=$?
expect_defaults remote-endless /dev/zero "is not a regular file"
cmp -s "$work/shipped.lines" "$work/remote-endless.lines" || fail "remote-endless: the defaults played unlike the shipped answer"

cp -r "$content" "$work/content"
echo '{"seed": 7, "rewardedVideo": {"fillRate": 1e309}}' >"$work/content/ads.json"
play ads-overflow --content "$work/content"
code=$?
expect_defaults ads-overflow "$work/content/ads.json" "not valid JSON"

[ "$failed" -eq 0 ] && echo "ok: unusable settings files are named in the log and the game plays on the defaults"
exit $failed
