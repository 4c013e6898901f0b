#!/usr/bin/env bash
# Plays HOURS of game time with the autopilot, headless at a fixed step, and checks what only a long
# run shows: ./scripts/soak.sh HOURS [SEED]
#   - resident memory at the end within 10 % of that after the first hour;
#   - the money identity: thrown by visitors = on the floor + on its way to the counter + collected;
#   - no station or visitor standing in one state for more than ten minutes of game time.
# Prints one line per hour and the checks; the report is kept in build/soak/soak-HOURS-SEED.txt.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
if [[ $# -lt 1 || ! "$1" =~ ^[0-9]+([.][0-9]+)?$ ]]; then
  echo "usage: $0 HOURS [SEED]" >&2
  exit 2
fi
hours="$1" seed="${2:-1}"
build="$root/build/soak"
if [[ ! -f "$build/build.ninja" ]]; then
  cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DSUNBED_BENCH=OFF -DBUILD_TESTING=OFF \
    >/dev/null
fi
cmake --build "$build" --target sunbed_soak -j "${SUNBED_JOBS:-8}"
report="$build/soak-$hours-$seed.txt"
start=$(date +%s)
set +e
"$build/tests/soak/sunbed_soak" "$hours" "$seed" | tee "$report"
status=${PIPESTATUS[0]}
set -e
echo "soak: $hours h of game time, seed $seed, in $(( $(date +%s) - start )) s of wall time" | tee -a "$report"
exit "$status"
