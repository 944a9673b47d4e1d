#!/bin/sh
# Times D with 10000000000,1 in each Windows program given, under wine in
# tmux at 80x25, by turns (A B A B ...), RUNS rounds (default 5): prints
# each run's seconds from Enter to the result line (bench/terminal_divisor.sh)
# and, per program, the median, then each program's median over the first's.
# Every program runs in one wine prefix, made in the build folder of the
# first when WINEPREFIX is not set, whose server is kept up for the whole
# run so that no run pays for its start.
#
# Usage: bench/windows_divisor.sh PROGRAM.exe [PROGRAM.exe ...]
# Environment: RUNS, PAIR (default 10000000000,1), WINE (default wine).
set -eu

here=$(cd "$(dirname "$0")" && pwd)
runs=${RUNS:-5}
pair=${PAIR:-10000000000,1}
wine=${WINE:-wine}
[ $# -ge 1 ] || { echo "usage: $0 PROGRAM.exe [PROGRAM.exe ...]" >&2; exit 2; }

: "${WINEPREFIX:=$(cd "$(dirname "$1")" && pwd)/wine-prefix}"
export WINEPREFIX WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
mkdir -p "$WINEPREFIX"
work=$(mktemp -d)
# A server already up for the prefix is used as it is, and left up.
if wineserver -p 2>/dev/null; then
  trap 'wineserver -k >/dev/null 2>&1 || true; rm -rf "$work"' EXIT
else
  trap 'rm -rf "$work"' EXIT
fi
"$wine" wineboot -i >/dev/null 2>&1
round=1
while [ "$round" -le "$runs" ]; do
  index=1
  for program in "$@"; do
    seconds=$(sh "$here/terminal_divisor.sh" "$wine $program" "$pair")
    echo "run $round, $program: $seconds s"
    echo "$seconds" >>"$work/$index"
    index=$((index + 1))
  done
  round=$((round + 1))
done

median() {
  sort -n "$1" |
    awk '{ v[NR] = $1 } END { m = int((NR + 1) / 2); print (NR % 2) ? v[m] : (v[m] + v[m + 1]) / 2 }'
}
first=$(median "$work/1")
index=1
for program in "$@"; do
  m=$(median "$work/$index")
  awk "BEGIN { printf \"median %.3f s (%.3f of the first): %s\\n\", $m, $m / $first, \"$program\" }"
  index=$((index + 1))
done
