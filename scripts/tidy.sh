#!/usr/bin/env bash
# clang-tidy over the whole tree, every translation unit of the ci build in parallel.
#
#   scripts/tidy.sh          check: prints the findings, fails on any (what CI runs)
#   scripts/tidy.sh --fix    apply: takes clang-tidy's fixes from every translation unit,
#                            merges them (a header's fix comes once per unit that includes
#                            it), applies them, renames designated initialisers after the
#                            fields, reformats the touched files, repeats until nothing
#                            changes, then rebuilds the ci preset (spelling out a type
#                            that a renamed field hides)
#
# It can be run again at any time: on a tree that already follows .clang-tidy, --fix
# changes nothing. Environment: NF_TIDY_JOBS (default: all cores), NF_TIDY_PASSES
# (most fix passes, default 4), CLANG_TIDY,
# CLANG_FORMAT.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
mode=check
case "${1:-}" in
    "") ;;
    --fix) mode=fix ;;
    *) echo "usage: $0 [--fix]" >&2; exit 2 ;;
esac
jobs=${NF_TIDY_JOBS:-$(nproc)}
tidy=${CLANG_TIDY:-clang-tidy}
format=${CLANG_FORMAT:-clang-format}
build="$root/build/ci"
helper="$root/scripts/tidy-fixes.py"

# The compilation database comes from configuring; nothing needs building first.
cmake --preset ci >/dev/null
units() { python3 "$helper" units "$build/compile_commands.json" "$root"; }
# A check reads only the units of the folders it holds to zero findings (their headers
# are reached from them): the tests' findings are only reported, and reading their
# units costs as much again. NF_TIDY_ALL=1 reads every unit and reports every folder.
check_units() {
    if [[ ${NF_TIDY_ALL:-0} == 1 ]]; then
        units
    else
        python3 "$helper" gated-units "$build/compile_commands.json" "$root"
    fi
}

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

if [[ $mode == check ]]; then
    start=$(date +%s)
    check_units | xargs -P "$jobs" -I{} sh -c \
        '"$1" -p "$2" --quiet --use-color=false "$3" >"$4/$(echo "$3" | md5sum | cut -c1-16).log" 2>/dev/null || true' \
        _ "$tidy" "$build" {} "$work"
    status=0
    cat "$work"/*.log | python3 "$helper" report "$root" || status=$?
    echo "tidy: $(check_units | wc -l) translation units in $(($(date +%s) - start)) s"
    exit $status
fi

# Names clang-tidy's renamer cannot reach: a manager's cached lookup is _instance.
python3 "$helper" prerename "$root"

for pass in $(seq "${NF_TIDY_PASSES:-4}"); do
    rm -rf "$work/fixes" && mkdir -p "$work/fixes"
    units | xargs -P "$jobs" -I{} sh -c \
        '"$1" -p "$2" --quiet --use-color=false --export-fixes="$4/fixes/$(echo "$3" | md5sum | cut -c1-16).yaml" "$3" >/dev/null 2>&1 || true' \
        _ "$tidy" "$build" {} "$work"
    python3 "$helper" apply "$root" "$work/fixes" >"$work/changed.txt"
    if [[ ! -s "$work/changed.txt" ]]; then
        echo "tidy --fix: pass $pass changed nothing"
        break
    fi
    echo "tidy --fix: pass $pass changed $(wc -l <"$work/changed.txt") files"
    xargs -a "$work/changed.txt" "$format" -i
done

# A field renamed to its own type's name (`Color Color;`) hides the type from the rest
# of its class: the compiler says so, and the type gets spelled with its namespace.
for round in 1 2 3 4 5 6 7 8; do
    if cmake --build --preset ci -j "$jobs" -k 0 >"$work/build.log" 2>&1; then
        break
    fi
    python3 "$helper" qualify "$root" <"$work/build.log" | sort -u >"$work/qualified.txt"
    [[ -s "$work/qualified.txt" ]] || break
    echo "tidy --fix: spelled out hidden types in $(wc -l <"$work/qualified.txt") files"
    xargs -a "$work/qualified.txt" "$format" -i
done
cmake --build --preset ci -j "$jobs"
