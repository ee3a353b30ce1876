#!/usr/bin/env bash
# Sets up, then builds and runs every test twice: warnings as errors, then under
# AddressSanitizer + UndefinedBehaviorSanitizer (with a 20-game soak); then a short
# run of each fuzz target under clang.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
"$root/scripts/install-deps.sh"
jobs=$(nproc)
for preset in ci asan; do
    echo "=== $preset: configure and build"
    cmake --preset "$preset"
    cmake --build --preset "$preset" -j "$jobs"
    echo "=== $preset: test"
    ctest --preset "$preset" -j "$jobs"
done
echo "=== fuzz: short runs"
"$root/scripts/fuzz.sh" 10
echo "=== all tests passed"
