#!/usr/bin/env bash
# Runs every fuzz target of a fuzz build for FUZZ_SECONDS (default 20) on its corpus, FUZZ_JOBS
# targets at a time (default: all at once), and fails when any of them finds a crash, a leak, a
# hang or a broken contract. FUZZ_TARGETS="scene prefs" runs only those; FUZZ_ARGS adds libFuzzer
# options (FUZZ_ARGS=-max_len=65536 lets inputs grow deep enough to test nesting limits).
#
# Each target's inputs that reach new code are kept in BUILD/fuzz-runs/<target>/corpus (beside the
# seeds laid out by the build), so later runs start from there; what a target found is in
# BUILD/fuzz-runs/<target>/artifacts and its log in BUILD/fuzz-runs/<target>/log.
#   Reproduce: BUILD/tests/fuzz/fuzz_<target> <artifact>   (SPELLHANDS_FUZZ_LOG=1 shows the log)
set -uo pipefail
cd "$(dirname "$0")/../.."
build=${1:-build/fuzz}
seconds=${FUZZ_SECONDS:-20}
all_targets=(scene prefab asset json_text json_records prefs rich_text date_text remote_config ad_settings analytics city_document)
read -r -a targets <<< "${FUZZ_TARGETS:-${all_targets[*]}}"
jobs=${FUZZ_JOBS:-${#targets[@]}}

dict_of() {
  case "$1" in
    rich_text) echo tests/fuzz/rich_text.dict ;;
    date_text) echo tests/fuzz/date_text.dict ;;
    prefs) echo "" ;;
    *) echo tests/fuzz/json.dict ;;
  esac
}

run_one() {
  local target=$1 work="$build/fuzz-runs/$1"
  mkdir -p "$work/corpus" "$work/artifacts"
  local dict
  dict=$(dict_of "$target")
  # A hang is an input that keeps one read busy for 10 s; 2 GB is the memory a read may take.
  "$build/tests/fuzz/fuzz_$target" "$work/corpus" "$build/tests/fuzz/corpus/$target" \
    -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 \
    ${dict:+-dict="$dict"} -artifact_prefix="$work/artifacts/" ${FUZZ_ARGS:-} > "$work/log" 2>&1
  echo $? > "$work/status"
}

failed=()
for target in "${targets[@]}"; do
  if [ ! -x "$build/tests/fuzz/fuzz_$target" ]; then
    echo "fuzz: no target $target in $build (build it with: cmake --preset fuzz && cmake --build --preset fuzz)" >&2
    exit 2
  fi
  rm -rf "$build/fuzz-runs/$target/artifacts" "$build/fuzz-runs/$target/status"
done
for target in "${targets[@]}"; do
  while [ "$(jobs -rp | wc -l)" -ge "$jobs" ]; do wait -n; done
  run_one "$target" &
done
wait

printf '%-14s %12s  %s\n' target executions result
for target in "${targets[@]}"; do
  status=$(cat "$build/fuzz-runs/$target/status" 2>/dev/null || echo "?")
  log="$build/fuzz-runs/$target/log"
  executions=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -n 1)
  if [ "$status" = 0 ]; then
    printf '%-14s %12s  %s\n' "$target" "${executions:-?}" ok
  else
    printf '%-14s %12s  %s\n' "$target" "${executions:-?}" "FAILED (exit $status)"
    failed+=("$target")
  fi
done

for target in "${failed[@]}"; do
  echo
  log="$build/fuzz-runs/$target/log"
  echo "=== fuzz_$target: what it found (all of it in $log) ==="
  # The report's first lines say what and where; a stack overflow's trace runs to hundreds.
  sed -n '/terminate called\|==ERROR\|ERROR: libFuzzer\|runtime error:\|contract broken/,$p' "$log" | head -n 30
  grep -E '^SUMMARY|Test unit written' "$log"
done
[ ${#failed[@]} -eq 0 ]
