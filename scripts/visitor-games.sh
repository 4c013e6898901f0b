#!/usr/bin/env bash
# Plays the hour-long autopilot games that show whether visitors and managers ever look lost, each
# watched frame by frame (tests/soak/VisitorWatch.cpp): seeds 1 to 3 played throughout, and seeds 1
# to 4 with the player resting from 400 s to 1,500 s, when the hired managers run the resort alone.
#   ./scripts/visitor-games.sh [SECONDS]   (default 3600)
# Each game's report goes to build/soak/visitors-SEED[-rest].txt; the script fails if any game does.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
seconds="${1:-3600}"
build="$root/build/soak"
if [[ ! -f "$build/build.ninja" ]]; then
  cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DSUNBED_BENCH=OFF -DBUILD_TESTING=OFF \
    >/dev/null
fi
cmake --build "$build" --target sunbed_visitor_watch -j "${SUNBED_JOBS:-3}"
status=0
play() {
  local report="$build/visitors-$1.txt"
  shift
  echo "== $* =="
  if ! "$build/tests/soak/sunbed_visitor_watch" "$@" | tee "$report"; then status=1; fi
}
for seed in 1 2 3; do play "$seed" "$seconds" "$seed"; done
for seed in 1 2 3 4; do play "$seed-rest" "$seconds" "$seed" 400 1500; done
exit "$status"
