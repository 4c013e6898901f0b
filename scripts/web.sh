#!/usr/bin/env bash
# Builds the browser version of the game into build/web/ (static files any web server can host)
# and serves it on a local port. See docs/web.md for the recipe.
#   ./scripts/web.sh                 build, then serve on 127.0.0.1:8080 (or --port N)
#   ./scripts/web.sh --build-only    build only
#   ./scripts/web.sh --test          build, then run the browser tests in headless chromium
#   ./scripts/web.sh --bench         build, then measure it against the native build (docs/performance.md)
#                                    and run Lighthouse's mobile audit on it (docs/web.md)
#   ./scripts/web.sh --screenshots   build, then take the phone screenshots of docs/
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
deps="$root/build/web-deps"   # toolchain cache, sources and builds of SDL2 and Bullet (built once)
game="$root/build/web-cmake"  # the game's own build tree
out="$root/build/web"         # what gets served
jobs="${JOBS:-$(nproc)}"

mode=serve
port=8080
while [ $# -gt 0 ]; do
  case "$1" in
    --build-only) mode=build ;;
    --test) mode=test ;;
    --bench) mode=bench ;;
    --screenshots) mode=screenshots ;;
    --port) port="$2"; shift ;;
    *) echo "web.sh: unknown argument $1 (see the top of scripts/web.sh)" >&2; exit 2 ;;
  esac
  shift
done

"$root/scripts/setup.sh" emscripten node-acorn dpkg-dev xz-utils python3 python3-fonttools
mkdir -p "$deps"

# Emscripten's system cache is frozen; it works from a writable copy.
if [ ! -f "$deps/emcache.done" ]; then
  rm -rf "$deps/emcache"
  cp -r "$(env -u EM_CACHE em-config CACHE)" "$deps/emcache"
  touch "$deps/emcache.done"
fi
export EM_CACHE="$deps/emcache"
# The JS optimizer of -O1 and above needs Debian's acorn.
export NODE_PATH=/usr/share/nodejs

# Sources of SDL2, Bullet and Dear ImGui from the machine's own package sources (whatever mirror they
# name), read as source entries through an apt configuration of our own, so that the machine's
# configuration stays as it is.
if [ ! -f "$deps/sources.done" ]; then
  rm -rf "$deps/apt" "$deps/src"
  mkdir -p "$deps/apt/lists/partial" "$deps/apt/cache/archives/partial" "$deps/apt/parts" "$deps/src"
  "$root/scripts/source-entries.sh" /etc/apt "$deps/apt"
  apt_private=(-o "Dir::Etc::SourceList=$deps/apt/sources.list" -o "Dir::Etc::SourceParts=$deps/apt/parts"
               -o "Dir::State::Lists=$deps/apt/lists" -o "Dir::Cache=$deps/apt/cache")
  # A source without source packages only warns here: what counts is that the three unpack below.
  apt-get -qq "${apt_private[@]}" update || echo "web.sh: some package sources have no source index" >&2
  (cd "$deps/src" && apt-get -qq "${apt_private[@]}" source libsdl2 bullet imgui >"$deps/sources.log" 2>&1)
  for d in libsdl2 bullet imgui; do
    ls -d "$deps/src/$d"-*/ >/dev/null || { echo "web.sh: the source of $d did not unpack" >&2; exit 1; }
  done
  touch "$deps/sources.done"
fi

# Builds one dependency with emscripten and installs it under $deps/prefix, once.
build_dependency() {
  local name="$1" source="$2"; shift 2
  [ -f "$deps/$name.done" ] && return
  echo "Building $name for the browser (once; the log is $deps/$name.log)"
  if ! { emcmake cmake -S "$source" -B "$deps/$name-build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
           -DCMAKE_INSTALL_PREFIX="$deps/prefix" "$@" &&
         cmake --build "$deps/$name-build" -j "$jobs" &&
         cmake --install "$deps/$name-build"; } >"$deps/$name.log" 2>&1; then
    tail -20 "$deps/$name.log" >&2
    exit 1
  fi
  touch "$deps/$name.done"
}
build_dependency sdl2 "$(ls -d "$deps"/src/libsdl2-*/)" -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF
build_dependency bullet "$(ls -d "$deps"/src/bullet-*/)" -DBUILD_SHARED_LIBS=OFF -DUSE_DOUBLE_PRECISION=OFF \
  -DBUILD_BULLET3=OFF -DBUILD_EXTRAS=OFF -DBUILD_BULLET2_DEMOS=OFF -DBUILD_OPENGL3_DEMOS=OFF \
  -DBUILD_CPU_DEMOS=OFF -DBUILD_UNIT_TESTS=OFF -DBUILD_PYBULLET=OFF -DBUILD_ENET=OFF -DBUILD_CLSOCKET=OFF \
  -DINSTALL_LIBS=ON -DUSE_GRAPHICAL_BENCHMARK=OFF

# The HUD rasterises only Basic Latin and Latin-1 of its font (ImGui's default glyph ranges), so the
# page downloads only those glyphs: 35 KB of the font's 709 KB, the same outlines and metrics.
font="$deps/DejaVuSans-Bold-latin1.ttf"
if [ ! -f "$font" ]; then
  /usr/bin/python3 -m fontTools.subset /usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf --unicodes=U+0020-00FF \
    --output-file="$font.part" 2>"$deps/font.log" || { cat "$deps/font.log" >&2; exit 1; }
  mv "$font.part" "$font"
fi

# The game itself: only what changed is rebuilt.
emcmake cmake -S "$root" -B "$game" -G Ninja -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF -DSUNBED_BENCH=OFF \
  -DSUNBED_WEB_DEPS="$deps" -DSUNBED_IMGUI_SOURCE="$(ls -d "$deps"/src/imgui-*/)" -DSUNBED_WEB_FONT="$font" >/dev/null
cmake --build "$game" -j "$jobs" --target sunbed

rm -rf "$out"
mkdir -p "$out"
cp "$game"/app/sunbed.js "$game"/app/sunbed.wasm "$game"/app/sunbed.data "$root"/web/page/* "$out"/
python3 "$root/web/icons/draw.py" "$out" 192 384 512
node "$root/web/publish.mjs" "$out"
echo "Built the web version into $out"

# The browser tools: Debian's chromium, and the DevTools client from the npm registry.
browser_tools() {
  local extra=(chromium)
  command -v npm >/dev/null || extra+=(npm)
  "$root/scripts/setup.sh" "${extra[@]}"
  (cd "$root/tests/web" && npm ci --no-audit --no-fund --loglevel=error)
}

case "$mode" in
  build) exit 0 ;;
  test)
    browser_tools
    cd "$root/tests/web" && exec node --test ./*.test.mjs ;;
  bench)
    browser_tools
    cmake -S "$root" -B "$root/build/release" -G Ninja -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF -DSUNBED_BENCH=OFF >/dev/null
    cmake --build "$root/build/release" -j "$jobs" --target sunbed
    node "$root/tests/web/benchmark.mjs" "$root/build/release/app/sunbed"
    exec node "$root/tests/web/lighthouse.mjs" ;;
  screenshots)
    browser_tools
    exec node "$root/tests/web/screenshots.mjs" ;;
esac

echo "Serving the game at http://127.0.0.1:$port/ (Ctrl-C stops)"
exec node "$root/tests/web/server.mjs" "$out" "$port"
