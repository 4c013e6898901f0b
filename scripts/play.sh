#!/usr/bin/env bash
# Sets up, builds and starts the game. Extra arguments go to the game (see README).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
"$root/scripts/setup.sh"
cmake -S "$root" -B "$root/build/release" -G Ninja -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF -DSUNBED_BENCH=OFF >/dev/null
cmake --build "$root/build/release" --target sunbed
exec "$root/build/release/app/sunbed" "$@"
