#!/usr/bin/env bash
# Sets up, builds with warnings as errors and runs every test, then again under the address and
# undefined-behaviour sanitizers, then the browser build's tests in headless chromium.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
"$root/scripts/setup.sh"
jobs="$(nproc)"

run_suite() {
  local dir="$1"; shift
  cmake -S "$root" -B "$dir" -G Ninja -DSUNBED_WERROR=ON "$@" >/dev/null
  cmake --build "$dir" -j "$jobs"
  (cd "$dir" && ctest --output-on-failure -j "$jobs" --timeout 600)
}

run_suite "$root/build/test" -DCMAKE_BUILD_TYPE=RelWithDebInfo
ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
  run_suite "$root/build/asan" -DCMAKE_BUILD_TYPE=Debug -DSUNBED_SANITIZE=ON -DSUNBED_BENCH=OFF

# The browser build in headless chromium (alone: ./scripts/web.sh --test).
"$root/scripts/web.sh" --test

# Each fuzz target for a minute, where clang is there to build them.
if command -v clang++-14 >/dev/null || command -v clang++ >/dev/null; then
  for target in scene input volume save restore; do
    SUNBED_JOBS="$jobs" "$root/scripts/fuzz.sh" "$target" 60
  done
fi
