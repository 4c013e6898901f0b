#!/usr/bin/env bash
# Plays the autopilot from a new game on several seeds (headless, in parallel), then draws the wallet,
# the income per minute and the time of every purchase into docs/economy.png and prints the purchase
# times as a table, with the longest stretch without a purchase (see docs/economy.md).
#   ./scripts/economy.sh [--minutes M] [SEED ...]   (defaults: 180 minutes, seeds 1 2 3)
# SUNBED_BUILD names the build folder to use (default build/release, built here if missing);
# ECONOMY_PNG the picture (default docs/economy.png).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
minutes=180
seeds=()
while [[ $# -gt 0 ]]; do
  case "$1" in
    --minutes) minutes="$2"; shift 2 ;;
    *) seeds+=("$1"); shift ;;
  esac
done
[[ ${#seeds[@]} -gt 0 ]] || seeds=(1 2 3)
"$root/scripts/setup.sh" python3-matplotlib
build="${SUNBED_BUILD:-$root/build/release}"
if [[ ! -f "$build/build.ninja" ]]; then
  cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF -DSUNBED_BENCH=OFF >/dev/null
fi
cmake --build "$build" --target sunbed >/dev/null
out="$root/build/economy"
mkdir -p "$out"
pids=()
for seed in "${seeds[@]}"; do
  rm -rf "$out/save-$seed"
  "$build/app/sunbed" --headless --autopilot --new-game --seed "$seed" --seconds $((minutes * 60)) \
    --scene "$root/assets/scenes/resort.json" --save-dir "$out/save-$seed" --state-out "$out/seed-$seed.json" \
    >"$out/seed-$seed.txt" 2>&1 &
  pids+=($!)
done
for pid in "${pids[@]}"; do wait "$pid"; done
dumps=()
for seed in "${seeds[@]}"; do dumps+=("$out/seed-$seed.json"); done
# Debian's python, where its matplotlib is installed, whatever python3 comes first on the PATH.
/usr/bin/python3 "$root/scripts/economy.py" --png "${ECONOMY_PNG:-$root/docs/economy.png}" "${dumps[@]}"
