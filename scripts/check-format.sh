#!/usr/bin/env bash
# Fails when a C++ file of the tree is not laid out as .clang-format says,
# naming each file with the first line clang-format would change.
# Checked: every .h and .cpp under the tree, but the build folders and the
# checks' own fixtures (scripts/tests), which are laid out as their checks
# need. The style is the one of the .clang-format nearest each file.
# Usage: check-format.sh [tree]   (default: this source tree)
set -euo pipefail
root=${1:-$(cd "$(dirname "$0")/.." && pwd)}
cd "$root"
command -v clang-format >/dev/null || { echo "clang-format is not installed (scripts/install-deps.sh)"; exit 2; }

find . \( -path ./build -o -path './build-*' -o -path ./scripts/tests -o -path ./.git \) -prune -o \
  -type f \( -name '*.h' -o -name '*.cpp' \) -print0 |
  xargs -0 -r -n 40 -P "$(nproc)" clang-format --dry-run 2>&1 |
  awk '/: warning: code should be clang-formatted/ {
         split($0, at, ":"); file = at[1]; sub(/^\.\//, "", file)
         if (!(file in seen)) { seen[file] = 1; printf "%s:%s: not laid out as .clang-format says\n", file, at[2]; bad = 1 }
       }
       END { exit bad }'
