#!/usr/bin/env bash
# The long run of the input fuzzer: the five InputFuzz tests (one per starting
# scene), at most J at a time, with a frame count of your choosing. Prints each test's
# summary (seeds, frames per scene, inputs, broken runs) and, for a broken seed, the
# small input sequence that breaks it; exits 1 when any run broke.
#
#   scripts/input-fuzz.sh [--frames N] [--first-seed S] [--seeds A,B,...] [--jobs J] [--binary PATH]
#
# N frames (default 1000000) are shared by the five tests; seeds start at S
# (default 0; the suite's short run uses 0 too, so give another S to explore new
# ones); --seeds replays only the seeds listed; J defaults to 4, as the shared
# machines ask. The binary defaults to the ci build's game tests (the asan
# build's works too: build/asan/tests/game_tests).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
frames=1000000 firstSeed=0 seeds="" jobs=4
binary="$root/build/ci/tests/game_tests"
while [ $# -gt 0 ]; do
    case "$1" in
        --frames) frames=$2; shift 2 ;;
        --first-seed) firstSeed=$2; shift 2 ;;
        --seeds) seeds=$2; shift 2 ;;
        --jobs) jobs=$2; shift 2 ;;
        --binary) binary=$2; shift 2 ;;
        -h|--help) sed -n '2,14p' "$0"; exit 0 ;;
        *) echo "input-fuzz: unknown option $1 (try --help)" >&2; exit 2 ;;
    esac
done
for value in "$frames" "$firstSeed" "$jobs"; do
    case "$value" in ''|*[!0-9]*) echo "input-fuzz: \"$value\" is not a whole number" >&2; exit 2 ;; esac
done
if [ "$jobs" -lt 1 ]; then
    echo "input-fuzz: --jobs must be at least 1" >&2; exit 2
fi
if [ ! -x "$binary" ]; then
    echo "input-fuzz: no test program at $binary (build it, or give --binary)" >&2; exit 2
fi

out=$(mktemp -d "${TMPDIR:-/tmp}/nestfall-input-fuzz.XXXXXX")
export NF_INPUT_FUZZ_FRAMES=$frames NF_INPUT_FUZZ_FIRST_SEED=$firstSeed
[ -n "$seeds" ] && export NF_INPUT_FUZZ_SEEDS=$seeds
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
export XDG_DATA_HOME="$out/home/data" XDG_CONFIG_HOME="$out/home/config"
start=$(date +%s)
failed=0 running=0
for scene in Title LoadingScene Game Gallery Credits; do
    if [ "$running" -ge "$jobs" ]; then
        wait -n || failed=1
        running=$((running - 1))
    fi
    "$binary" --gtest_filter="InputFuzz.FromThe$scene" >"$out/$scene.log" 2>&1 &
    running=$((running + 1))
done
while [ "$running" -gt 0 ]; do
    wait -n || failed=1
    running=$((running - 1))
done
for scene in Title LoadingScene Game Gallery Credits; do
    grep -E '^input fuzz|^  |^    ' "$out/$scene.log" || true
done
echo "input-fuzz: $(( $(date +%s) - start )) s; logs in $out"
exit $failed
