#!/usr/bin/env bash
# A long play of the bot, headless, with random seeds and random ad outcomes, in two parts:
#   1. one game process plays LEVELS levels; its resident memory is sampled from /proc as it goes,
#      which shows whether memory grows within a process;
#   2. LEVELS / 10 processes play 10 levels each, one after the other, on one data folder (saved
#      progress and the analytics journal carry over, as on a phone), each with its own seed and
#      ad network; their peaks show whether memory grows across runs.
# Every process gets its own ad network settings (a random fill rate, load and show failures,
# early closes and late rewards per kind of ad, in the ads.json of a content folder that links
# to the shipped one) and random ad placements in its remote configuration (--remote-config).
# Prints wins, losses, time-outs and memory; exits 1 on a time-out, a hang, a crash or memory
# that grows. A level counts as in --autoplay: a lost attempt is one.
#
# Usage: scripts/soak.sh [LEVELS]     (default 300; SOAK_SEED=N plays the same soak again,
#                                      SPELLHANDS=path picks the executable)
set -uo pipefail

root="$(cd "$(dirname "$0")/.." && pwd)"
levels=${1:-300}
spellhands=${SPELLHANDS:-$root/build/release/src/app/spellhands}
content=$root/content
levels_per_run=10
# Memory counts as flat when the end of a play is within this much of its start (after the
# warm-up, when every level has been loaded once): the larger of the share and the megabytes.
grow_share=5
grow_megabytes=4
warm_up_levels=10

case $levels in '' | *[!0-9]* | 0) echo "soak: LEVELS must be a whole number above 0, not '$levels'" >&2; exit 2 ;; esac
[ -x "$spellhands" ] || { echo "soak: no game at $spellhands (build it first: make build)" >&2; exit 2; }
grep -q '"values": {' "$content/remote-config.json" ||
    { echo "soak: $content/remote-config.json has no \"values\" object to add the placements to" >&2; exit 2; }

soak_seed=${SOAK_SEED:-$(( $(date +%s) % 100000 ))}
RANDOM=$soak_seed
work=$(mktemp -d "${TMPDIR:-/tmp}/spellhands-soak.XXXXXX")
echo "soak: $levels levels, seed $soak_seed (SOAK_SEED=$soak_seed repeats it), work folder $work"

failed=0
# Sets `seed` to the next number of the soak's own sequence. It runs in this shell, never in a
# command substitution: bash reseeds RANDOM in every subshell, which would break SOAK_SEED.
next_seed() { seed=$(( (RANDOM << 15 | RANDOM) % 4294967296 )); }

# Writes DIR/content (the shipped content with its own ads.json) and DIR/remote-config.json from
# SEED; prints a short description of the ad network.
make_settings() {
    local dir=$1 seed=$2 entry
    mkdir -p "$dir/content"
    for entry in "$content"/*; do
        [ "$(basename "$entry")" = ads.json ] || ln -s "$entry" "$dir/content/"
    done
    awk -v seed="$seed" -v ads="$dir/content/ads.json" -v remote="$dir/remote-config.json" \
        -v shipped="$content/remote-config.json" '
        # A chance that is sometimes never, sometimes always, otherwise anything between.
        function chance(r) { r = rand(); return r < 0.15 ? 0 : (r < 0.25 ? 1 : rand()) }
        function seconds(least, most) { return least + rand() * (most - least) }
        function unit(name, rewarded,   fill, text) {
            fill = chance()
            described = described sprintf(" %s fill %.2f", name, fill)
            text = sprintf("  \"%s\": {\"fillRate\": %.3f, \"loadSeconds\": %.2f, \"loadFails\": %.3f", name, fill,
                           seconds(0.2, 5), chance() / 2)
            if (name == "banner")
                return text "}"
            text = text sprintf(", \"showSeconds\": %.2f, \"showFails\": %.3f, \"showFailsAfterOpen\": %.3f",
                                seconds(1, 10), chance() / 2, chance() / 2)
            if (rewarded)
                text = text sprintf(", \"closedBeforeReward\": %.3f, \"rewardAfterClose\": %.3f, \"reloadSeconds\": %.2f",
                                    chance() / 2, chance(), seconds(1, 10))
            return text "}"
        }
        BEGIN {
            srand(seed)
            printf "{\n  \"developmentBuild\": true,\n  \"seed\": %d,\n%s,\n%s,\n%s\n}\n", seed % 1000000,
                   unit("banner", 0), unit("interstitial", 0), unit("rewardedVideo", 1) > ads
            placements = sprintf("\"MainScreenInterstitial\": %d, \"MidLevelInterstitials\": %d, \"Brandwall\": %d",
                                 int(rand() * 4), int(rand() * 3), int(rand() * 2))
            values = "\"values\": {" placements "}"
            described = described " placements " values
            # The shipped values stay; the placements go in front of them.
            while ((getline line < shipped) > 0) {
                if (!sub(/"values": \{\}/, values, line))
                    sub(/"values": \{/, "\"values\": {" placements ", ", line)
                print line > remote
            }
            sub(/"values": /, "", described)
            print described
        }'
}

# Plays LEVELS levels with SEED in DIR on DATA, sampling memory from /proc every fifth of a second
# into DIR/memory (levels done, resident kB, peak resident kB, anonymous resident kB); sets code.
play() {
    local dir=$1 seed=$2 count=$3 data=$4 pid status rss hwm anon finished
    "$spellhands" --headless --autoplay "$count" --seed "$seed" --data-dir "$data" \
        --content "$dir/content" --remote-config "$dir/remote-config.json" >"$dir/out" 2>&1 &
    pid=$!
    : >"$dir/memory"
    while status=$(cat "/proc/$pid/status" 2>/dev/null) && ! grep -q '^State:.*zombie' <<<"$status"; do
        rss=$(awk '/^VmRSS:/ {print $2}' <<<"$status")
        hwm=$(awk '/^VmHWM:/ {print $2}' <<<"$status")
        anon=$(awk '/^RssAnon:/ {print $2}' <<<"$status")
        finished=$(grep -c '^shown level ' "$dir/out")
        [ -n "$rss" ] && echo "$finished $rss $hwm $anon" >>"$dir/memory"
        sleep 0.2
    done
    wait "$pid"
    code=$?
}

# Wins, losses and time-outs in DIR/out; a hang without a timed-out level (no level began, no
# restart button) and a run that ended without its summary count as time-outs too.
count_outcomes() {
    local out=$1/out
    won=$(grep -c '^shown level .* won ' "$out")
    lost=$(grep -c '^shown level .* lost ' "$out")
    timed_out=$(grep -c '^shown level .* timed-out ' "$out")
    if grep -q '^autoplay .*(hung)' "$out" && [ "$timed_out" -eq 0 ]; then timed_out=1; fi
    grep -q '^autoplay ' "$out" || crashed=1
}

mb() { awk -v kb="$1" 'BEGIN {printf "%.1f", kb / 1024}'; }
# 0 when LAST kB is within the allowed growth of FIRST kB.
flat() { awk -v a="$1" -v b="$2" -v share="$grow_share" -v m="$grow_megabytes" \
    'BEGIN {allowed = a * share / 100; if (allowed < m * 1024) allowed = m * 1024; exit !(b - a <= allowed)}'; }

# One process ------------------------------------------------------------------------------
long=$work/long
mkdir -p "$long"
next_seed
echo "soak: one process, $levels levels, seed $seed, ads:$(make_settings "$long" "$seed")"
crashed=0
play "$long" "$seed" "$levels" "$long/data"
count_outcomes "$long"
total_won=$won total_lost=$lost total_timed_out=$timed_out
[ "$crashed" -eq 0 ] || { echo "soak: the process ended without its summary (exit $code):"; tail -5 "$long/out"; failed=1; }
[ "$timed_out" -eq 0 ] || { grep -E '^(shown level .* timed-out|autoplay|\[Error\])' "$long/out" | tail -5; failed=1; }
# Memory in the first tenth of the play after the warm-up and in the last tenth, each at its
# highest so that one load's spike is no trend. Growth is judged on the anonymous part (heap and
# stacks, where a leak shows): the kernel may drop the executable's pages from the resident set
# whenever it likes, which makes the whole set fall, never grow, for reasons of its own.
read -r early_rss late_rss early_anon late_anon peak_kb < <(awk -v warm="$warm_up_levels" -v total="$levels" '
    { if ($3 > peak) peak = $3 }
    $1 >= warm && $1 <= warm + (total - warm) / 10 { if ($2 > early_rss) early_rss = $2; if ($4 > early_anon) early_anon = $4 }
    $1 >= total - (total - warm) / 10 { if ($2 > late_rss) late_rss = $2; if ($4 > late_anon) late_anon = $4 }
    END { print early_rss + 0, late_rss + 0, early_anon + 0, late_anon + 0, peak + 0 }' "$long/memory")
long_flat=flat
flat "$early_anon" "$late_anon" || { long_flat=GROWING; failed=1; }
echo "soak: one process: $won won, $lost lost, $timed_out timed out; resident $(mb "$early_rss") MB after the warm-up," \
    "$(mb "$late_rss") MB at the end, peak $(mb "$peak_kb") MB; heap and stacks $(mb "$early_anon") MB then $(mb "$late_anon") MB:" \
    "$long_flat (exit $code)"
awk -v step=$(( levels / 6 > 0 ? levels / 6 : 1 )) '$1 > 0 && $1 >= next_at {
        printf "  after %d levels: %.1f MB resident, %.1f MB heap and stacks\n", $1, $2 / 1024, $4 / 1024; next_at = $1 + step }' \
    "$long/memory"

# Many processes ---------------------------------------------------------------------------
runs=$(( (levels + levels_per_run - 1) / levels_per_run ))
peaks=()
runs_won=0 runs_lost=0 runs_timed_out=0
for ((run = 1; run <= runs; ++run)); do
    dir=$work/run$run
    mkdir -p "$dir"
    count=$(( run < runs ? levels_per_run : levels - (runs - 1) * levels_per_run ))
    next_seed
    described=$(make_settings "$dir" "$seed")
    crashed=0
    play "$dir" "$seed" "$count" "$work/shared-data"
    count_outcomes "$dir"
    peak_kb=$(awk '$3 > p { p = $3 } END { print p + 0 }' "$dir/memory")
    peaks+=("$peak_kb")
    runs_won=$((runs_won + won)) runs_lost=$((runs_lost + lost)) runs_timed_out=$((runs_timed_out + timed_out))
    echo "soak: run $run/$runs seed $seed: $won won, $lost lost, $timed_out timed out, peak $(mb "$peak_kb") MB (exit $code); ads:$described"
    [ "$crashed" -eq 0 ] || { echo "soak: run $run ended without its summary:"; tail -5 "$dir/out"; failed=1; }
    [ "$timed_out" -eq 0 ] || { grep -E '^(shown level .* timed-out|autoplay|\[Error\])' "$dir/out" | tail -5; failed=1; }
done
first_kb=${peaks[0]}
last_kb=${peaks[${#peaks[@]} - 1]}
max_kb=$(printf '%s\n' "${peaks[@]}" | sort -n | tail -1)
# Across runs: the highest peak of the last third against the highest of the first third.
third=$(( (${#peaks[@]} + 2) / 3 ))
early_peak=$(printf '%s\n' "${peaks[@]:0:third}" | sort -n | tail -1)
late_peak=$(printf '%s\n' "${peaks[@]: -third}" | sort -n | tail -1)
runs_flat=flat
flat "$early_peak" "$late_peak" || { runs_flat=GROWING; failed=1; }
echo "soak: $runs processes: $runs_won won, $runs_lost lost, $runs_timed_out timed out; peak resident first $(mb "$first_kb") MB," \
    "last $(mb "$last_kb") MB, max $(mb "$max_kb") MB: $runs_flat"

# The slowest level of the whole soak, in game seconds, whatever its outcome.
slowest=$(cat "$long/out" "$work"/run*/out 2>/dev/null |
    awk '$1 == "shown" && $2 == "level" && $6 ~ /^[0-9.]+s$/ { s = $6 + 0; if (s > most) { most = s; line = $0 } } END { print line }')
echo "soak: slowest level: ${slowest:-none}"

total_won=$((total_won + runs_won)) total_lost=$((total_lost + runs_lost)) total_timed_out=$((total_timed_out + runs_timed_out))
echo "soak: $((2 * levels)) levels in all: $total_won won, $total_lost lost, $total_timed_out timed out;" \
    "memory within a process $long_flat, across processes $runs_flat"
if [ "$failed" -eq 0 ]; then
    rm -rf "$work"
else
    echo "soak: FAILED; the runs' output is kept in $work"
fi
exit $failed
