#!/bin/sh
# Times D with PAIR (default 1000000000,1) in the terminal program PROGRAM,
# typed into a private tmux server at 80x25: prints the seconds from Enter
# to the result line. The screen is read about every 10 ms, so the figure
# is an upper bound by that much.
#
# Usage: bench/terminal_divisor.sh PROGRAM [PAIR]
set -eu

program=$1
pair=${2:-1000000000,1}

export LC_ALL=C.UTF-8
unset TMUX
socket="quantoramics-divisor-$$"
tmux_() { tmux -L "$socket" -f /dev/null "$@"; }
trap 'tmux_ kill-server >/dev/null 2>&1 || true' EXIT
screen_has() { tmux_ capture-pane -p | grep -qF -- "$1"; }
wait_for() { until screen_has "$1"; do sleep 0.01; done; }

tmux_ new-session -d -s divisor -x 80 -y 25 "$program"
wait_for "Hit letter of choice"
tmux_ send-keys -t divisor d
wait_for "to find the greatest common divisor"
tmux_ send-keys -t divisor "$pair"
start=$(date +%s.%N)
tmux_ send-keys -t divisor Enter
wait_for "The greatest common divisor of"
end=$(date +%s.%N)
awk "BEGIN { printf \"%.3f\\n\", $end - $start }"
