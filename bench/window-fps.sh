#!/usr/bin/env bash
# Frames a second of the real window on two cores of the software renderer under a virtual X
# server: the bot's first level (from boot to the win) and the sample scene, unpaced.
# Usage: bench/window-fps.sh [SPELLHANDS] [CORES] [levels]   (default: the release build, cores 0,1)
# With "levels", every level of the build list follows: its opening view, held for 180 frames.
# llvmpipe starts one drawing thread per core it may run on, so two here, unless LP_NUM_THREADS
# is set in the caller's environment.
set -euo pipefail
spellhands=${1:-"$(dirname "$0")/../build/release/src/app/spellhands"}
cores=${2:-0,1}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
if ! command -v xvfb-run >/dev/null 2>&1; then
    echo "xvfb-run is not installed; scripts/install-deps.sh installs it (Debian package xvfb)" >&2
    exit 1
fi
# Options the binary does not know (an older build has no --fps) are left out.
unpaced=()
if "$spellhands" --help | grep -q -- '--fps'; then unpaced=(--fps 0); fi

run() {
    local label=$1
    shift
    local line
    line=$(LIBGL_ALWAYS_SOFTWARE=1 taskset -c "$cores" xvfb-run -a -s "-screen 0 1280x1024x24" \
        "$spellhands" "$@" "${unpaced[@]}" --data-dir "$work/$label" 2>/dev/null | grep '^window ' || true)
    echo "$label: ${line:-no frame line (the window did not run)}"
}
run first-level --autoplay 1 --seed 1
run sample --scene Sample --frames 600

if [ "${3:-}" = levels ]; then
    for level in $(grep -o '"Level[^"]*"' "$(dirname "$0")/../content/build.json" | tr -d '"'); do
        run "$level" --scene "$level" --frames 180
    done
fi
