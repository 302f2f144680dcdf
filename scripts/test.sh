#!/usr/bin/env bash
# Installs what is missing, builds the sanitized test build and runs every test, then builds
# Release with warnings as errors (benchmarks included, so they keep compiling), then the
# browser build and its test.
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/setup.sh
JOBS=$(nproc 2>/dev/null || echo 2)
BUILD=build-test
cmake -S . -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DBRINDLE_SANITIZE=ON -DBRINDLE_BUILD_BENCH=OFF
cmake --build "$BUILD" -j "$JOBS"
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
ctest --test-dir "$BUILD" --output-on-failure -j "$JOBS" --timeout 600
RELEASE=build-release
cmake -S . -B "$RELEASE" -G Ninja -DCMAKE_BUILD_TYPE=Release -DBRINDLE_WERROR=ON \
  -DBRINDLE_BUILD_TESTS=OFF -DBRINDLE_BUILD_BENCH=ON
cmake --build "$RELEASE" -j "$JOBS"
# The browser build (its libraries come from a cache after the first run) and its test in
# headless chromium.
./scripts/web.sh
(cd tests/web && npm ci --no-audit --no-fund --silent)
node tests/web/web-test.js
if [ -x scripts/fuzz-smoke.sh ]; then
  ./scripts/fuzz-smoke.sh
fi
