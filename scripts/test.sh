#!/usr/bin/env bash
# Sets up and checks the format, then builds and runs every test three times: warnings
# as errors (ci, followed by the clang-tidy gate and the Debian package check), clang 14
# with warnings as errors, and AddressSanitizer + UndefinedBehaviorSanitizer (with a
# 20-game soak); then a short run of each fuzz target under clang, and the browser
# build in headless Chromium (scripts/web-test.sh).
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
        echo "=== package: build, lint, unpack and play"
        JOBS=$jobs "$root/scripts/package-test.sh"
    fi
done
echo "=== fuzz: short runs"
"$root/scripts/fuzz.sh" 10
"$root/scripts/web-test.sh"
echo "=== all tests passed"
