#!/usr/bin/env bash
# Installs what is missing, builds the game and runs it: in a window where there is a
# display, otherwise the headless autoplay demo.
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/setup.sh
JOBS=$(nproc 2>/dev/null || echo 2)
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build -j "$JOBS"
if [ -n "${DISPLAY:-}" ] || [ -n "${WAYLAND_DISPLAY:-}" ]; then
  exec ./build/brindle "$@"
else
  exec ./build/brindle --headless --autoplay 3 "$@"
fi
