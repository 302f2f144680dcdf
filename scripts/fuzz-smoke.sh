#!/usr/bin/env bash
# Builds the libFuzzer targets with clang-14 (address and undefined-behaviour sanitizers) in
# build-fuzz and runs each one briefly from its seed corpus. FUZZ_SECONDS sets the time per
# target (default 20). The corpora grow in build-fuzz/corpus, never in the source tree.
set -euo pipefail
cd "$(dirname "$0")/.."
SECONDS_PER_TARGET=${FUZZ_SECONDS:-20}
BUILD=${FUZZ_BUILD_DIR:-build-fuzz}
JOBS=$(nproc 2>/dev/null || echo 2)
TARGETS=(fuzz_envelope fuzz_configure fuzz_stored_record)
TARGETS+=(fuzz_notifications fuzz_settings fuzz_window_place fuzz_date_time)
# The network's parsers.
TARGETS+=(fuzz_push_config fuzz_update_config fuzz_analytics_unsent)

CC=clang-14 CXX=clang++-14 cmake -S . -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DBRINDLE_BUILD_FUZZ=ON -DBRINDLE_SANITIZE=ON -DBRINDLE_BUILD_TESTS=OFF -DBRINDLE_BUILD_BENCH=OFF \
  -DCMAKE_C_FLAGS=-fsanitize=fuzzer-no-link -DCMAKE_CXX_FLAGS=-fsanitize=fuzzer-no-link >/dev/null
cmake --build "$BUILD" --target "${TARGETS[@]}" -j "$JOBS"

export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
for target in "${TARGETS[@]}"; do
  seeds="fuzz/corpus/${target#fuzz_}"
  corpus="$BUILD/corpus/${target#fuzz_}"
  mkdir -p "$corpus"
  echo "fuzz-smoke: $target for ${SECONDS_PER_TARGET}s"
  log="$BUILD/$target.log"
  status=0
  "$BUILD/fuzz/$target" -max_total_time="$SECONDS_PER_TARGET" -close_fd_mask=3 -print_final_stats=1 \
    -artifact_prefix="$BUILD/$target-" "$corpus" "$seeds" >"$log" 2>&1 || status=$?
  grep -E "^stat::number_of_executed_units" "$log" || true
  if [ "$status" -ne 0 ]; then
    tail -n 60 "$log"
    echo "fuzz-smoke: $target found a fault (artifact in $BUILD)" >&2
    exit 1
  fi
done
echo "fuzz-smoke: no findings"
