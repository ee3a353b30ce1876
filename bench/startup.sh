#!/bin/sh
# Start-up time: process start to the end of the title's first frame (the first
# that reads input with the title's handlers live), headless on the software
# renderer. Several runs; prints each, then min/median/max in milliseconds.
#   bench/startup.sh path/to/nestfall [runs]
set -eu
game=${1:?usage: startup.sh path/to/nestfall [runs]}
runs=${2:-5}
save=$(mktemp -d)
trap 'rm -rf "$save"' EXIT
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
times=""
i=0
while [ "$i" -lt "$runs" ]; do
    i=$((i + 1))
    start=$(date +%s.%N)
    done_at=$("$game" --headless --scene 0 --frames 1 --stats --save-dir "$save" 2>/dev/null |
        sed -n 's/^stats: first frame of scene 0 done at //p')
    if [ -z "$done_at" ]; then
        echo "startup: run $i printed no first frame" >&2
        exit 1
    fi
    ms=$(awk -v a="$start" -v b="$done_at" 'BEGIN { printf "%.1f", (b - a) * 1000 }')
    echo "run $i: $ms ms"
    times="$times $ms"
done
echo "$times" | tr ' ' '\n' | sed '/^$/d' | sort -n | awk '
    { v[NR] = $1 }
    END { printf "startup ms: min %.1f median %.1f max %.1f (%d runs)\n", v[1], v[int((NR + 1) / 2)], v[NR], NR }'
