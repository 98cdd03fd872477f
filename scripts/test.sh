#!/usr/bin/env bash
# Installs what is needed, builds every deliverable and runs every test,
# first with the default preset, then under AddressSanitizer and UBSan. Both
# presets make a warning an error; the default one also compiles every header
# on its own.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
export QT_QPA_PLATFORM=offscreen
jobs=$(nproc)
for preset in default sanitize; do
  echo "=== preset: $preset"
  cmake --preset "$preset" >/dev/null
  cmake --build --preset "$preset" -j "$jobs"
  # Every header compiles on its own (once: the compilers agree on includes).
  if [ "$preset" = default ]; then cmake --build --preset "$preset" -j "$jobs" --target headers_alone; fi
  ctest --preset "$preset" -j "$jobs"
done
