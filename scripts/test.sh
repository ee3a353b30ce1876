#!/usr/bin/env bash
# Sets up the machine, then runs the checks in stages:
#
#   scripts/test.sh              every stage but quick, in this order (what CI runs)
#   scripts/test.sh STAGE...     only those stages
#
#   quick    the unit-test programs of the ci build, built and run (the inner loop)
#   ci       format check; the ci build (warnings as errors) and all its tests; clang-tidy
#   clang    clang 14, warnings as errors, ASan + UBSan (the fuzz build): the unit tests
#   asan     AddressSanitizer + UndefinedBehaviorSanitizer (gcc): the end-to-end tests
#            and a 20-game soak (the clang stage runs the unit tests under both)
#   package  the Debian package made from the ci build, linted, unpacked and played
#   fuzz     a short run of each fuzz target (from the clang stage's build)
#   web      the browser build and its checks (scripts/web-test.sh), when the tree has them
#
# The pictures and sounds are generated once, by the ci build; the other builds copy
# them. Environment: JOBS (default: the cores this process may use).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
all_stages=(ci clang asan package fuzz web)
jobs=${JOBS:-$(nproc)}

usage() {
    echo "usage: $0 [quick|ci|clang|asan|package|fuzz|web]..." >&2
    exit 2
}
stages=("$@")
[[ ${#stages[@]} -eq 0 ]] && stages=("${all_stages[@]}")
for s in "${stages[@]}"; do
    case "$s" in quick | ci | clang | asan | package | fuzz | web) ;; *) usage ;; esac
done

"$root/scripts/install-deps.sh"

elapsed() { echo "$(($(date +%s) - $1)) s"; }

configure() {  # preset [cache settings...]
    local preset=$1
    shift
    cmake --preset "$preset" "$@" >/dev/null
}

# The generated assets of the ci build, which the other builds copy.
ci_assets() {
    configure ci
    cmake --build --preset ci -j "$jobs" --target nf_assets
}
prebuilt="-DNF_ASSET_PREBUILT=$root/build/ci/assets"

stage_quick() {
    configure ci
    cmake --build --preset ci -j "$jobs" --target nf_unit_tests
    ctest --preset ci -j "$jobs" -L unit
}

stage_ci() {
    "$root/scripts/format-check.sh"
    configure ci
    cmake --build --preset ci -j "$jobs"
    ctest --preset ci -j "$jobs"
    echo "=== ci: clang-tidy"
    NF_TIDY_JOBS=$jobs "$root/scripts/tidy.sh"
}

# One clang build serves the clang and fuzz stages: the fuzz targets need clang with
# the sanitizers, and the unit tests built alongside run under them too.
stage_clang() {
    ci_assets
    configure fuzz "$prebuilt"
    cmake --build --preset fuzz -j "$jobs" --target nf_unit_tests
    ctest --preset fuzz -j "$jobs" -L unit
}

# The unit tests run under both sanitizers in the clang stage; this gcc build adds
# the real executable under them: the end-to-end tests and the soak.
stage_asan() {
    ci_assets
    configure asan "$prebuilt"
    cmake --build --preset asan -j "$jobs" --target e2e_tests
    ctest --preset asan -j "$jobs" -LE unit
}

stage_package() {
    JOBS=$jobs NF_PACKAGE_PRESET=ci "$root/scripts/package-test.sh"
}

stage_fuzz() {
    JOBS=$jobs "$root/scripts/fuzz.sh" 10
}

stage_web() {
    if [[ -x "$root/scripts/web-test.sh" ]]; then
        local assets=""
        [[ -f $root/build/ci/assets/manifest.json ]] && assets=$root/build/ci/assets
        JOBS=$jobs NF_WEB_ASSETS_FROM=$assets "$root/scripts/web-test.sh"
    else
        echo "web: this tree has no scripts/web-test.sh; nothing to run"
    fi
}

total=$(date +%s)
for s in "${stages[@]}"; do
    echo "=== $s"
    start=$(date +%s)
    "stage_$s"
    echo "=== $s: passed in $(elapsed "$start")"
done
echo "=== passed: ${stages[*]} in $(elapsed "$total")"
