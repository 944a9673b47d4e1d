#!/bin/sh
# Builds the terminal program and the web page (Release), then measures the
# page against its goals beside the program on the same machine: D with
# 1000000000,1 in tmux at 80x25 and in headless Chromium, and the page's
# sizes, time to menu, frames a second, idle main thread and Esc latency
# (bench/web_page.cjs).
#
# Usage: bench/web_page.sh
# Environment: RUNS (runs of D in each, default 3), CHROMIUM (the browser,
# by default chromium on PATH).
set -eu

here=$(cd "$(dirname "$0")" && pwd)
source_dir=$(dirname "$here")
runs=${RUNS:-3}
native_build=$source_dir/build-bench
web_build=$source_dir/build-web

command -v tmux >/dev/null 2>&1 || { echo "web_page.sh: needs tmux" >&2; exit 1; }
command -v emcmake >/dev/null 2>&1 || { echo "web_page.sh: needs emscripten (emcmake)" >&2; exit 1; }

echo "== building in $native_build and $web_build"
cmake -S "$source_dir" -B "$native_build" -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$native_build" -j2 --target quantoramics >/dev/null
emcmake cmake -S "$source_dir" -B "$web_build" -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$web_build" -j2 >/dev/null

export LC_ALL=C.UTF-8
unset TMUX
socket="quantoramics-web-bench-$$"
tmux_() { tmux -L "$socket" -f /dev/null "$@"; }
trap 'tmux_ kill-server >/dev/null 2>&1 || true' EXIT
screen_has() { tmux_ capture-pane -p | grep -qF -- "$1"; }
wait_for() { until screen_has "$1"; do sleep 0.01; done; }
median() { sort -g | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }

echo "== D with 1000000000,1 in the terminal program, $runs runs"
times=""
run=0
while [ "$run" -lt "$runs" ]; do
  tmux_ new-session -d -s divisor -x 80 -y 25 "$native_build/quantoramics"
  wait_for "Hit letter of choice"
  tmux_ send-keys -t divisor d
  wait_for "to find the greatest common divisor"
  tmux_ send-keys -t divisor 1000000000,1
  start=$(date +%s.%N)
  tmux_ send-keys -t divisor Enter
  wait_for "The greatest common divisor of"
  end=$(date +%s.%N)
  tmux_ kill-session -t divisor
  times="$times $(awk "BEGIN { printf \"%.2f\", $end - $start }")"
  run=$((run + 1))
done
native=$(echo "$times" | tr ' ' '\n' | grep . | median)
echo "D with 1000000000,1 in tmux: median $native s of$times"

echo "== the page in headless Chromium"
figures=$web_build/page_figures.txt
NODE_PATH="$web_build/npm/node_modules" node "$here/web_page.cjs" "$web_build/web" "$runs" > "$figures"
cat "$figures"
page=$(sed -n 's/^D with 1000000000,1 in the page: median \([0-9.]*\) s.*/\1/p' "$figures")
echo "page / terminal program: $(awk "BEGIN { printf \"%.2f\", $page / $native }") (goal: at most 1.5)"
