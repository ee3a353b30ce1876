#!/usr/bin/env bash
# Sets up, checks the format, then builds and runs every test three times: warnings as
# errors (ci, followed by the clang-tidy gate), clang 14 with warnings as errors, and
# AddressSanitizer + UndefinedBehaviorSanitizer.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
"$root/scripts/install-deps.sh"
jobs=$(nproc)
echo "=== format check"
"$root/scripts/format-check.sh"
for preset in ci clang asan; do
    echo "=== $preset: configure and build"
    cmake --preset "$preset"
    cmake --build --preset "$preset" -j "$jobs"
    echo "=== $preset: test"
    ctest --preset "$preset" -j "$jobs"
    if [[ $preset == ci ]]; then
        echo "=== clang-tidy"
        "$root/scripts/tidy.sh"
    fi
done
echo "=== all tests passed"
