#!/usr/bin/env bash
# Installs what is needed, builds the programs (no tests or benchmarks) and
# starts the main program.
# Extra arguments are handed to the program (for example a return file to open).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
cmake --preset default >/dev/null
cmake --build --preset default -j "$(nproc)" --target deliverables
# Without a display the program runs on Qt's offscreen platform.
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ] && [ -z "${QT_QPA_PLATFORM:-}" ]; then
  export QT_QPA_PLATFORM=offscreen
fi
exec build/default/bin/Fiscora2003 "$@"
