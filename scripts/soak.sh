#!/usr/bin/env bash
# Soak: the autoplay bot plays many games over many seeds, several processes at a
# time, best under the sanitizer build. Reports lock-ups (a game longer than the
# bound, or a run that hangs), eggs seen outside the field, sanitizer reports and
# the frames per game; exits 1 when any of the first three happened.
#
#   scripts/soak.sh [--games N] [--per-run K] [--jobs J] [--binary PATH]
#                   [--seed S] [--lockup-frames F] [--timeout SECONDS]
#
# N games (default 20) are played as runs of K games (default 5), one seed per run
# from S (default 1) up, J runs at a time (default 4). The binary defaults to the
# asan build's. Each run's output stays in a folder named at the end.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
games=20 perRun=5 jobs=4 seed=1 lockup=36000 timeoutSeconds=900
binary="$root/build/asan/app/nestfall"
while [ $# -gt 0 ]; do
    case "$1" in
        --games) games=$2; shift 2 ;;
        --per-run) perRun=$2; shift 2 ;;
        --jobs) jobs=$2; shift 2 ;;
        --binary) binary=$2; shift 2 ;;
        --seed) seed=$2; shift 2 ;;
        --lockup-frames) lockup=$2; shift 2 ;;
        --timeout) timeoutSeconds=$2; shift 2 ;;
        -h|--help) sed -n '2,14p' "$0"; exit 0 ;;
        *) echo "soak: unknown option $1 (try --help)" >&2; exit 2 ;;
    esac
done
for value in "$games" "$perRun" "$jobs" "$seed" "$lockup" "$timeoutSeconds"; do
    case "$value" in ''|*[!0-9]*) echo "soak: \"$value\" is not a whole number" >&2; exit 2 ;; esac
done
if [ "$games" -lt 1 ] || [ "$perRun" -lt 1 ] || [ "$jobs" -lt 1 ]; then
    echo "soak: --games, --per-run and --jobs want 1 or more" >&2; exit 2
fi
if [ ! -x "$binary" ]; then
    echo "soak: no game at $binary (build it, or give --binary)" >&2; exit 2
fi

out=$(mktemp -d "${TMPDIR:-/tmp}/nestfall-soak.XXXXXX")
runs=$(( (games + perRun - 1) / perRun ))
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=1}" UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1}"

# One run: its games, a frame cap past every game's bound, and a wall-clock limit.
play() {
    local run=$1 count=$2 s=$3
    local dir="$out/run$run"
    mkdir -p "$dir"
    local rc=0
    timeout --kill-after=10 "$timeoutSeconds" "$binary" --headless --autoplay --games "$count" --seed "$s" \
        --lockup-frames "$lockup" --frames $(( (count + 1) * (lockup + 2000) )) --save-dir "$dir/save" \
        > "$dir/out.txt" 2> "$dir/err.txt" || rc=$?
    echo "$rc" > "$dir/rc"
}
export -f play
export out binary lockup timeoutSeconds

start=$(date +%s)
for (( r = 0; r < runs; r++ )); do
    count=$perRun
    left=$(( games - r * perRun ))
    [ "$left" -lt "$count" ] && count=$left
    echo "$r $count $(( seed + r ))"
done | xargs -P "$jobs" -L 1 bash -c 'play "$@"' _
seconds=$(( $(date +%s) - start ))

played=0 lockups=0 outside=0 reports=0 sentBack=0 waitsEnded=0 failed=0 short=0
frames=()
for (( r = 0; r < runs; r++ )); do
    dir="$out/run$r"
    count=$perRun
    left=$(( games - r * perRun ))
    [ "$left" -lt "$count" ] && count=$left
    rc=$(cat "$dir/rc")
    n=$(grep -c '^autoplay game [0-9]*: score' "$dir/out.txt" || true)
    played=$(( played + n ))
    while read -r f; do frames+=("$f"); done < <(sed -n 's/^autoplay game [0-9]*: score.*frames \([0-9]*\)$/\1/p' "$dir/out.txt")
    l=$(grep -c 'LOCK-UP' "$dir/out.txt" || true)
    # A run killed by the clock hung somewhere: a lock-up too.
    if [ "$rc" = 124 ] || [ "$rc" = 137 ]; then l=$(( l + 1 )); fi
    lockups=$(( lockups + l ))
    grep -q 'eggs outside the field: yes' "$dir/out.txt" && outside=$(( outside + 1 ))
    s=$(grep -cE 'ERROR: (Address|Leak)Sanitizer|runtime error:' "$dir/err.txt" || true)
    reports=$(( reports + s ))
    summary=$(grep '^autoplay: ' "$dir/out.txt" || true)
    sentBack=$(( sentBack + $(sed -n 's/.*eggs sent back from outside: \([0-9]*\).*/\1/p' <<< "$summary" | head -1 | sed 's/^$/0/') ))
    waitsEnded=$(( waitsEnded + $(sed -n 's/.*dropper waits ended: \([0-9]*\).*/\1/p' <<< "$summary" | head -1 | sed 's/^$/0/') ))
    if [ "$n" -lt "$count" ] && [ "$l" -eq 0 ]; then short=$(( short + 1 )); fi
    if [ "$rc" != 0 ] && [ "$l" -eq 0 ] && [ "$s" -eq 0 ]; then failed=$(( failed + 1 )); fi
done

frameFigures="none"
if [ "${#frames[@]}" -gt 0 ]; then
    frameFigures=$(printf '%s\n' "${frames[@]}" | sort -n | awk '
        { v[NR] = $1; sum += $1 }
        END { printf "min %d, median %d, mean %.0f, max %d", v[1], v[int((NR + 1) / 2)], sum / NR, v[NR] }')
fi
echo "soak: $played of $games games in $runs runs ($jobs at a time, seeds $seed to $(( seed + runs - 1 ))), ${seconds} s"
echo "soak: lock-ups $lockups, eggs outside the field $outside, sanitizer reports $reports"
echo "soak: eggs the game sent back from outside $sentBack, dropper waits ended by the limit $waitsEnded"
echo "soak: frames per game: $frameFigures"
echo "soak: runs that ended early $short, runs that failed otherwise $failed"
if [ "$lockups" -gt 0 ] || [ "$outside" -gt 0 ] || [ "$reports" -gt 0 ] || [ "$short" -gt 0 ] || [ "$failed" -gt 0 ]; then
    echo "soak: FAILED; each run's output is in $out"
    exit 1
fi
rm -rf "$out"
echo "soak: all clear"
