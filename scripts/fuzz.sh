#!/usr/bin/env bash
# Fuzzing with libFuzzer (clang, preset "fuzz"): builds the targets, then runs each
# from its corpus in fuzz/corpus/<name> for a while. A crash stops the script and
# leaves the input that caused it as crash-* in the work folder it names.
#
#   scripts/fuzz.sh [SECONDS_PER_TARGET] [TARGET...]
#
# CI runs 10 s a target. The long run, before a release or after a change to a
# reader: scripts/fuzz.sh 3600 (an hour a target; the targets may run side by side
# in separate shells, one target each). New inputs the fuzzer finds go to the work
# folder, never into the tree: copy a few small, telling ones into fuzz/corpus/.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
seconds=${1:-10}
shift || true
targets=("$@")
[ ${#targets[@]} -eq 0 ] && targets=(json animation content content_data png clip prefs replay)
case "$seconds" in ''|*[!0-9]*) echo "fuzz: seconds must be a whole number, not \"$seconds\"" >&2; exit 2 ;; esac

cmake --preset fuzz > /dev/null
cmake --build --preset fuzz -j "$(nproc)" --target "${targets[@]/#/fuzz_}"

work=$(mktemp -d "${TMPDIR:-/tmp}/nestfall-fuzz.XXXXXX")
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
for t in "${targets[@]}"; do
    mkdir -p "$work/$t"
    echo "=== fuzz $t: ${seconds} s"
    # New inputs go to the work folder first; the tree's corpus is only read.
    if ! (cd "$work" && "$root/build/fuzz/fuzz/fuzz_$t" -max_total_time="$seconds" -rss_limit_mb=2048 \
            -timeout=30 -print_final_stats=1 "$work/$t" "$root/fuzz/corpus/$t" > "$work/$t.log" 2>&1); then
        tail -n 60 "$work/$t.log"
        echo "fuzz: $t failed; the log and the input are in $work" >&2
        exit 1
    fi
    grep -E '^stat::number_of_executed_units|^#[0-9]+.*DONE' "$work/$t.log" | tail -n 2
done
rm -rf "$work"
echo "=== fuzz: no crash in ${#targets[@]} targets"
