#!/bin/sh
# Builds the program and the benchmarks (Release), then measures the program
# against its performance goals, all in the same run:
#   - D and E with 10000000000,1 in tmux at 80x25, steps per second, beside
#     the limit loop timed in the same run (runs interleaved, medians);
#   - on an 80x25 pseudo-terminal: start to menu, bytes of the menu, idle CPU
#     at the menu, at a line input and at a key wait, echo and Esc latency,
#     frames per second during the loop, peak memory, and H's frames per
#     second with the status answers at once and 150 ms late;
#   - the micro-benchmarks of the hot paths.
# The summary sets each figure beside its goal; the exit status is 1 when a
# goal is missed.
#
# Usage: bench/run.sh [BUILD_DIR]
# Environment: RUNS (D/E/limit triples, default 3), IDLE_SECONDS (default 3),
# SKIP_MICRO=1 to leave out the micro-benchmarks, PROGRAM to measure another
# build of the program (by default the one built in BUILD_DIR).
set -eu

here=$(cd "$(dirname "$0")" && pwd)
source_dir=$(dirname "$here")
build=${1:-$source_dir/build-bench}
runs=${RUNS:-3}
idle_seconds=${IDLE_SECONDS:-3}
# D and E with 10000000000 and 1: ten billion subtractions and the step that
# finds 0, some ten seconds a run, long enough for the screen reads around it
# not to count.
first=10000000000
steps=10000000001

command -v tmux >/dev/null 2>&1 || { echo "run.sh: needs tmux" >&2; exit 1; }

# Configured as CI's builds are, with warnings as errors, and built with one
# job for each processor.
jobs=$(getconf _NPROCESSORS_ONLN 2>/dev/null || echo 2)
echo "== building in $build"
cmake -S "$source_dir" -B "$build" -DCMAKE_BUILD_TYPE=Release -DQUANTORAMICS_BENCH=ON \
  -DQUANTORAMICS_WERROR=ON >/dev/null
cmake --build "$build" -j"$jobs" --target quantoramics quantoramics_bench quantoramics_limit_loop \
  quantoramics_probe >/dev/null
program=${PROGRAM:-$build/quantoramics}

export LC_ALL=C.UTF-8
unset TMUX
work=$(mktemp -d)
socket="quantoramics-bench-$$"
tmux_() { tmux -L "$socket" -f /dev/null "$@"; }
cleanup() {
  tmux_ kill-server >/dev/null 2>&1 || true
  rm -rf "$work"
}
trap cleanup EXIT

now() { date +%s.%N; }
# Arithmetic on decimal and exponent-form numbers.
calc() { awk "BEGIN { printf \"%.6g\\n\", $1 }"; }
screen_has() { tmux_ capture-pane -p | grep -qF -- "$1"; }
# Waits up to `2` seconds (default 10) for the screen to show `1`.
wait_for() {
  limit=$(($(date +%s) + ${2:-10}))
  until screen_has "$1"; do
    [ "$(date +%s)" -gt "$limit" ] && { echo "run.sh: no \"$1\" on the screen" >&2; exit 1; }
    sleep 0.01
  done
}
median() { sort -g | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }
cpu_ns() { awk '{ print $1 }' "/proc/$1/schedstat"; }

# One run of D (`1` d) or E (`1` e) with $first,1 in tmux: prints the
# seconds from Enter to the result line, and leaves the program at the key
# wait after it.
tmux_divisor_run() {
  case $1 in
  d) heading="greatest common divisor" result="The greatest common divisor of" ;;
  e) heading="Input a pair of positive integers" result="The least common multiple of" ;;
  esac
  tmux_ kill-server >/dev/null 2>&1 || true
  rm -f "$work/pid"
  tmux_ new-session -d -x 80 -y 25 \
    "env TERM=screen-256color sh -c 'echo \$\$ >$work/pid; exec $program'; sleep 600"
  tmux_ set-option -g window-size manual >/dev/null 2>&1 || true
  wait_for "Hit letter of choice"
  tmux_ send-keys "$1"
  wait_for "$heading"
  tmux_ send-keys -l "$first,1"
  wait_for "$first,1"
  start=$(now)
  tmux_ send-keys Enter
  wait_for "$result" 600
  end=$(now)
  calc "$end - $start"
}

# From D's line input: D with 100000000000,1, a loop that only Esc ends in
# time, and Esc `1` seconds after Enter. Prints the milliseconds from the Esc
# to "ABORTED" on the screen, an upper bound: the screen is read about every
# 10 ms. Then goes back to D's line input.
tmux_esc_once() {
  tmux_ send-keys -l "100000000000,1"
  wait_for "100000000000,1"
  tmux_ send-keys Enter
  sleep "$1"
  start=$(now)
  tmux_ send-keys Escape
  wait_for "ABORTED"
  end=$(now)
  calc "1000 * ($end - $start)"
  tmux_ send-keys Space
  wait_for "Hit letter of choice"
  tmux_ send-keys d
  wait_for "greatest common divisor"
}

# From "Hit a key." after a run: back to the menu and into D. Sets tmux_echo
# to the milliseconds from a typed character to its echo (the measurement's
# own delay), tmux_esc_held to those from an Esc half a second after Enter,
# while the warnings are held, to "ABORTED", and tmux_esc to the median of
# three Esc pressed two seconds after Enter, when the dots are shown.
tmux_esc_latency() {
  tmux_ send-keys Space
  wait_for "Hit letter of choice"
  tmux_ send-keys d
  wait_for "greatest common divisor"
  sleep 0.1
  start=$(now)
  tmux_ send-keys q
  wait_for "? q"
  end=$(now)
  tmux_echo=$(calc "1000 * ($end - $start)")
  tmux_ send-keys BSpace
  tmux_esc_held=$(tmux_esc_once 0.5)
  : >"$work/esc"
  for _ in 1 2 3; do tmux_esc_once 2 >>"$work/esc"; done
  tmux_esc=$(median <"$work/esc")
}

echo "== D and E with $first,1 in tmux at 80x25, beside the limit loop ($runs runs)"
: >"$work/d"
: >"$work/e"
: >"$work/limit"
run=1
while [ "$run" -le "$runs" ]; do
  seconds=$(tmux_divisor_run d)
  calc "$steps / $seconds" >>"$work/d"
  if [ "$run" -eq 1 ]; then
    pid=$(cat "$work/pid")
    cpu_before=$(cpu_ns "$pid")
    sleep "$idle_seconds"
    cpu_after=$(cpu_ns "$pid")
    tmux_idle=$(calc "100 * ($cpu_after - $cpu_before) / ($idle_seconds * 1000000000)")
    tmux_memory=$(awk '/^VmHWM:/ { print $2 }' "/proc/$pid/status")
    tmux_esc_latency
  fi
  seconds=$(tmux_divisor_run e)
  calc "$steps / $seconds" >>"$work/e"
  tmux_ kill-server >/dev/null 2>&1 || true
  limit_line=$("$build/bench/quantoramics_limit_loop" "$first" 1)
  echo "$limit_line" | awk '{ print $6 }' >>"$work/limit"
  printf '  run %d: D %.3g steps/s, E %.3g steps/s, limit %.3g steps/s\n' "$run" \
    "$(tail -n 1 "$work/d")" "$(tail -n 1 "$work/e")" "$(tail -n 1 "$work/limit")"
  run=$((run + 1))
done
d_rate=$(median <"$work/d")
e_rate=$(median <"$work/e")
limit_rate=$(median <"$work/limit")
d_ratio=$(calc "$d_rate / $limit_rate")
e_ratio=$(calc "$e_rate / $limit_rate")

echo "== the program on an 80x25 pseudo-terminal"
TERM=screen-256color "$build/bench/quantoramics_probe" "$program" "$idle_seconds" 5 >"$work/probe"
sed 's/^/  /' "$work/probe"
figure() { awk -v name="$1" '$1 == name { print $2 }' "$work/probe"; }

echo "== summary (medians)"
missed=
row() { printf '  %-46s %12s   %-12s %s\n' "$1" "$2" "$3" "$4"; }
# A figure and its goal: `3` is "<", "<=" or ">=" and `4` the bound; marks
# the figure "ok" or "MISSED".
goal() {
  if awk -v v="$2" -v b="$4" -v op="$3" \
    'BEGIN { exit !((op == "<" && v < b) || (op == "<=" && v <= b) || (op == ">=" && v >= b)) }'
  then
    row "$1" "$2" "$3 $4" ok
  else
    row "$1" "$2" "$3 $4" MISSED
    missed="$missed
  $1"
  fi
}
row "figure" "measured" "goal" ""
row "D $first,1 in tmux, steps per second" "$(printf '%.3g' "$d_rate")" "" ""
row "E $first,1 in tmux, steps per second" "$(printf '%.3g' "$e_rate")" "" ""
row "limit loop, steps per second" "$(printf '%.3g' "$limit_rate")" "" ""
goal "ratio D / limit" "$(printf '%.2f' "$d_ratio")" ">=" 0.8
goal "ratio E / limit" "$(printf '%.2f' "$e_ratio")" ">=" 0.8
# Idle: no measurable CPU, 0.0% of a core to one decimal.
goal "idle CPU at the menu, % of a core" "$(figure idle_cpu_menu)" "<" 0.05
goal "idle CPU at a line input, % of a core" "$(figure idle_cpu_line_input)" "<" 0.05
goal "idle CPU at a key wait, % of a core" "$(figure idle_cpu_key_wait)" "<" 0.05
goal "idle CPU at a key wait in tmux, % of a core" "$(printf '%.3f' "$tmux_idle")" "<" 0.05
goal "Esc during the loop to ABORTED shown, ms" "$(figure esc_latency)" "<" 50
goal "the same in tmux (screen read every ~10 ms)" "$(printf '%.1f' "$tmux_esc")" "<" 50
goal "the same while the warnings are held" "$(figure esc_latency_held)" "<" 50
goal "the same in tmux" "$(printf '%.1f' "$tmux_esc_held")" "<" 50
goal "typed character to its echo, ms (a frame)" "$(figure echo_latency)" "<" 17
row "the same in tmux (screen read every ~10 ms)" "$(printf '%.1f' "$tmux_echo")" "" ""
goal "frames per second during the loop" "$(figure loop_frames_per_second)" "<=" 60
row "H's frames per second" "$(figure bands_frames_per_second)" "" ""
row "the same, answers 150 ms late (a far link)" "$(figure bands_frames_per_second_150ms)" "" ""
goal "ratio H 150 ms / H at once" "$(figure bands_150ms_ratio)" ">=" 0.9
goal "bytes that draw the menu" "$(figure menu_bytes)" "<" 3072
goal "start to menu drawn, ms" "$(figure start_to_menu)" "<" 20
goal "peak memory (VmHWM) on the pseudo-terminal, kB" "$(figure peak_memory)" "<" 8192
goal "peak memory (VmHWM) after the loop in tmux, kB" "$tmux_memory" "<" 8192

if [ "${SKIP_MICRO:-0}" != 1 ]; then
  echo "== micro-benchmarks (median of 5)"
  "$build/bench/quantoramics_bench" --benchmark_repetitions=5 \
    --benchmark_report_aggregates_only=true 2>&1 | grep -E '^Benchmark|_median'
fi

if [ -n "$missed" ]; then
  echo "== goals missed:$missed"
  exit 1
fi
echo "== every goal met"
