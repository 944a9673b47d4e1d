#!/bin/sh
# Builds the terminal program and the web page (Release), then measures the
# page against its goals beside the program on the same machine
# (bench/web_page.cjs): the page's sizes and time to menu, the main thread's
# busy share and the whole browser's CPU above a blank page at key waits
# (the latter in a visible window under Xvfb), the frames a second and Esc
# to "ABORTED" during a divisor loop, and D with 1000000000,1 in the page
# and in the terminal program (bench/terminal_divisor.sh), run by turns;
# then Esc and D by turns in Firefox and WebKit too (WebKitGTK's MiniBrowser
# through WebKitWebDriver, on an X server of its own), and in each engine
# the plain loop of D's subtractions (bench/plain_loop, built with emcc -O2).
# Exits with status 1 when a goal is missed.
#
# Usage: bench/web_page.sh
# Environment: RUNS (runs of D in each, default 9), ESC_RUNS (default 10),
# IDLE_SECONDS (each CPU figure's span, default 5), SETTLE_SECONDS (the
# visible browser's wait after its start, default 40), CHROMIUM (the
# browser, by default chromium on PATH), ENGINES (the other engines, default
# "firefox webkit"; FIREFOX and WEBKIT_MINIBROWSER name their programs).
set -eu

here=$(cd "$(dirname "$0")" && pwd)
source_dir=$(dirname "$here")
native_build=$source_dir/build-bench
web_build=$source_dir/build-web

for tool in tmux Xvfb emcmake; do
  command -v "$tool" >/dev/null 2>&1 || { echo "web_page.sh: needs $tool" >&2; exit 1; }
done

# Configured as CI's builds are, with warnings as errors, and built with one
# job for each processor.
jobs=$(getconf _NPROCESSORS_ONLN 2>/dev/null || echo 2)
echo "== building in $native_build and $web_build"
cmake -S "$source_dir" -B "$native_build" -DCMAKE_BUILD_TYPE=Release -DQUANTORAMICS_WERROR=ON \
  >/dev/null
cmake --build "$native_build" -j"$jobs" --target quantoramics >/dev/null
emcmake cmake -S "$source_dir" -B "$web_build" -DCMAKE_BUILD_TYPE=Release \
  -DQUANTORAMICS_WERROR=ON >/dev/null
cmake --build "$web_build" -j"$jobs" >/dev/null
plain_loop=$web_build/bench-plain-loop
mkdir -p "$plain_loop"
emcc -O2 --no-entry "$here/plain_loop/plain_loop.cc" -o "$plain_loop/plain_loop.wasm"
cp "$here/plain_loop/index.html" "$plain_loop/index.html"
for build in "$native_build" "$web_build"; do
  echo "$build: $(sed -n 's/^CMAKE_BUILD_TYPE:[A-Z]*=//p' "$build/CMakeCache.txt") build"
done
uptime

NODE_PATH="$web_build/npm/node_modules" node "$here/web_page.cjs" "$web_build/web" "$native_build/quantoramics" "$plain_loop"
