#!/usr/bin/env bash
# Plays the resort without its upgrade corner (scripts/without-upgrades.py) and the resort of an earlier
# commit, the autopilot from a new game on each seed with the same wall clock, and compares their state
# dumps object by object (scripts/compare-dumps.py): the check that the game without upgrades is the
# game as it was.
#   ./scripts/compare-without-upgrades.sh COMMIT [SECONDS [SEED ...]]   (defaults: 600 s, seeds 1 2 3)
# SUNBED_BUILD names the build of this tree (default build/release, built here if missing); the earlier
# commit is built in a worktree of its own under the system's temporary folder, removed at the end.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
[[ $# -ge 1 ]] || { sed -n '2,8p' "$0"; exit 2; }
commit="$1"
seconds="${2:-600}"
shift $(($# < 2 ? $# : 2))
seeds=("$@")
[[ ${#seeds[@]} -gt 0 ]] || seeds=(1 2 3)
build="${SUNBED_BUILD:-$root/build/release}"
if [[ ! -f "$build/build.ninja" ]]; then
  cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF -DSUNBED_BENCH=OFF >/dev/null
fi
cmake --build "$build" --target sunbed >/dev/null
work="$(mktemp -d)"
cleanup() {
  git -C "$root" worktree remove --force "$work/before" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT
git -C "$root" worktree add --detach "$work/before" "$commit" >/dev/null
cmake -S "$work/before" -B "$work/before/build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF \
  -DSUNBED_BENCH=OFF >/dev/null
cmake --build "$work/before/build" --target sunbed -j "${SUNBED_JOBS:-2}" >/dev/null
"$root/scripts/without-upgrades.py" "$root/assets/scenes/resort.json" "$work/without-upgrades.json"
status=0
for seed in "${seeds[@]}"; do
  common=(--headless --autopilot --new-game --seed "$seed" --seconds "$seconds" --now 1800000000)
  "$work/before/build/app/sunbed" "${common[@]}" --scene "$work/before/assets/scenes/resort.json" \
    --save-dir "$work/save-before-$seed" --state-out "$work/before-$seed.json" >/dev/null 2>&1
  "$build/app/sunbed" "${common[@]}" --scene "$work/without-upgrades.json" \
    --save-dir "$work/save-after-$seed" --state-out "$work/after-$seed.json" >/dev/null 2>&1
  echo "== seed $seed, $seconds s"
  python3 "$root/scripts/compare-dumps.py" "$work/before-$seed.json" "$work/after-$seed.json" || status=1
done
exit "$status"
