#!/usr/bin/env bash
# Runs one fuzz target for a number of seconds: ./scripts/fuzz.sh TARGET SECONDS [WORKERS]
# Targets: scene, input, volume, save, restore (saves laid onto the shipped resort). Builds the clang fuzz build in build/fuzz first if needed. The
# corpus grows in build/fuzz/corpus/TARGET; inputs that crash land in build/fuzz/crashes/TARGET/ and
# make the script fail: copy each into tests/fuzz/regressions/TARGET/ once its fault is mended.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
targets="scene input volume save restore"
if [[ $# -lt 2 || " $targets " != *" $1 "* || ! "$2" =~ ^[0-9]+$ ]]; then
  echo "usage: $0 TARGET SECONDS [WORKERS]   (TARGET: ${targets// /, })" >&2
  exit 2
fi
target="$1" seconds="$2" workers="${3:-1}"
clang="$(command -v clang++-14 || command -v clang++ || true)"
if [[ -z "$clang" ]]; then
  echo "fuzz.sh: clang++ is needed for libFuzzer" >&2
  exit 2
fi

build="$root/build/fuzz"
if [[ ! -f "$build/build.ninja" ]]; then
  cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER="$clang" \
    -DSUNBED_FUZZ=ON -DSUNBED_BENCH=OFF -DBUILD_TESTING=OFF >/dev/null
fi
cmake --build "$build" --target "fuzz_$target" -j "${SUNBED_JOBS:-8}"

corpus="$build/corpus/$target" crashes="$build/crashes/$target"
mkdir -p "$corpus" "$crashes"
seeds=("$root/tests/fuzz/seeds/$target" "$root/tests/fuzz/regressions/$target")
[[ "$target" == scene ]] && seeds+=("$root/assets/scenes")
dict="$root/tests/fuzz/$target.dict"
[[ "$target" == restore ]] && dict="$root/tests/fuzz/save.dict"  # the same keys and values

# Fork mode goes on past a crash, so one run reports every fault it meets, each once.
export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=1}"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}"
cd "$build"
"$build/tests/fuzz/fuzz_$target" -fork="$workers" -ignore_crashes=1 -ignore_timeouts=1 -ignore_ooms=1 \
  -max_total_time="$seconds" -timeout=30 -rss_limit_mb=2048 -max_len=131072 \
  -dict="$dict" -artifact_prefix="$crashes/" \
  "$corpus" "${seeds[@]}" 2>&1 | tee "$build/$target.log" | grep -E "^#[0-9]+: cov|CRASH|ERROR|Done" || true

found=$(find "$crashes" -type f | wc -l)
echo "fuzz.sh: $target ran ${seconds} s with $workers worker(s); $(find "$corpus" -type f | wc -l) inputs in the corpus; $found crashing input(s) in $crashes"
[[ "$found" -eq 0 ]]
