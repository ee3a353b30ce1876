#!/usr/bin/env bash
# Fails when a source file differs from what .clang-format makes of it.
# scripts/format-check.sh --fix reformats them instead.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
format=${CLANG_FORMAT:-clang-format}
files() { find $(ls -d src app samples tests bench tools fuzz 2>/dev/null) \( -name '*.h' -o -name '*.cpp' \) -print0; }
if [[ "${1:-}" == --fix ]]; then
    files | xargs -0 -P "$(nproc)" -n 20 "$format" -i
    exit 0
fi
if ! files | xargs -0 -P "$(nproc)" -n 20 "$format" --dry-run -Werror; then
    echo "format-check: run scripts/format-check.sh --fix" >&2
    exit 1
fi
echo "format-check: $(files | tr -cd '\0' | wc -c) files follow .clang-format"
