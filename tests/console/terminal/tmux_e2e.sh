#!/bin/sh
# End-to-end tests of the program in a real terminal: runs it in a private
# tmux server at 80x25, types with send-keys and reads the screen back with
# capture-pane.
#
# Usage: tmux_e2e.sh PROGRAM CASE [EMULATOR]
# CASE is one of: menu, ignored-keys, editor-keys, escape, cursor,
# warnings-held, result-at-once, lcm-warnings-held, exit, sigterm, resize, not-a-terminal.
# EMULATOR, when given, runs the program (a build for another machine, run
# under qemu-user).
set -u

program=$1
case_name=$2
emulator=${3:-}
# The deadlines of the timed cases are for the program run natively; under an
# emulator everything runs many times slower, so they are stretched.
deadline_scale=1
[ -n "$emulator" ] && deadline_scale=${QUANTORAMICS_E2E_DEADLINE_SCALE:-10}
step_name=
export LC_ALL=C.UTF-8
unset TMUX
if [ "$case_name" != not-a-terminal ] && ! command -v tmux >/dev/null 2>&1; then
  echo "SKIP ($case_name): tmux is not installed"
  exit 77
fi
socket="quantoramics-e2e-$$-$case_name"
work=$(mktemp -d)
tmux_() { tmux -L "$socket" -f /dev/null "$@"; }
cleanup() {
  tmux_ kill-server >/dev/null 2>&1
  rm -rf "$work"
}
trap cleanup EXIT

fail() {
  echo "FAIL ($case_name${step_name:+, $step_name}): $*" >&2
  if [ -n "${started:-}" ]; then
    echo "--- screen ---" >&2
    tmux_ capture-pane -p >&2
  fi
  exit 1
}

# Starts the program in a new 80x25 window, in a shell that afterwards
# prints whether the terminal mode came back unchanged and the exit status.
start() {
  cat >"$work/run" <<SCRIPT
before=\$(stty -g)
sh -c 'echo \$\$ >"$work/pid"; exec $emulator "$program"'
status=\$?
after=\$(stty -g)
[ "\$before" = "\$after" ] && echo "MODE=restored"
echo "EXIT=\$status"
sleep 600
SCRIPT
  tmux_ new-session -d -x 80 -y 25 "env TERM=screen-256color LC_ALL=C.UTF-8 sh $work/run" ||
    fail "tmux did not start"
  tmux_ set-option -g window-size manual >/dev/null 2>&1
  started=1
  wait_for "Hit letter of choice"
}

screen_text() { tmux_ capture-pane -p; }
row() { screen_text | sed -n "$1p"; }
cursor() { tmux_ display -p '#{cursor_x} #{cursor_y} #{cursor_flag}'; }

# Waits up to 10 seconds for the screen to contain `text` (a fixed string).
wait_for() {
  tries=0
  until screen_text | grep -qF -- "$1"; do
    tries=$((tries + 1))
    [ $tries -gt 200 ] && fail "no \"$1\" on the screen"
    sleep 0.05
  done
}

# Waits up to 10 seconds for row `1` to read exactly `2`.
wait_for_row() {
  tries=0
  until [ "$(row "$1")" = "$2" ]; do
    tries=$((tries + 1))
    [ $tries -gt 200 ] && fail "row $1 is \"$(row "$1")\", not \"$2\""
    sleep 0.05
  done
}

expect_eq() {
  [ "$1" = "$2" ] || fail "$3: got \"$1\", expected \"$2\""
}

# Milliseconds since some fixed time, from the first clock there is: GNU
# date (other dates know no %N), perl or python3. The cases that time the
# screen skip without one.
if date +%s%3N 2>/dev/null | grep -qx '[0-9][0-9]*'; then
  now_ms() { date +%s%3N; }
elif command -v perl >/dev/null 2>&1; then
  now_ms() { perl -MTime::HiRes=time -e 'printf "%.0f\n", time * 1000'; }
elif command -v python3 >/dev/null 2>&1; then
  now_ms() { python3 -c 'import time; print(time.time_ns() // 1000000)'; }
else
  case $case_name in
  escape | warnings-held | result-at-once | lcm-warnings-held)
    echo "SKIP ($case_name): no millisecond clock (GNU date, perl or python3)"
    exit 77
    ;;
  esac
fi

# Waits for the screen to contain `1` until `2` ms (stretched under an
# emulator) after the time `3` (in now_ms terms).
wait_for_by() {
  limit=$(($2 * deadline_scale))
  until screen_text | grep -qF -- "$1"; do
    [ "$(now_ms)" -gt $(($3 + limit)) ] && fail "no \"$1\" within $limit ms"
    sleep 0.02
  done
}

warning1="This will take a LONG time. Hit <ESC> if you wanna quit."
warning2="This will take a VERY LONG time. Hit <ESC> to quit."
warning3="This is RIDICULOUS. Hit <ESC> when you get tired."

# Types the line `1` and Enter into a dialogue whose warnings go on rows
# `2` to `2`+2, with its dots below them: the three warnings must show within
# 0.3 s of Enter and stay, with no dot below them, until 1 s after it; then
# the dots come and Esc stops the loop.
expect_warnings_held() {
  tmux_ send-keys -l "$1"
  wait_for "$1"
  sent=$(now_ms)
  tmux_ send-keys Enter
  wait_for_by "$warning3" 300 "$sent"
  first=$2
  # Every look until 1 s after Enter finds the warnings and no dot.
  until [ "$(now_ms)" -gt $((sent + 1000)) ]; do
    looked=$(now_ms)
    screen=$(screen_text)
    if [ $((looked - sent)) -lt 1400 ]; then
      expect_eq "$(echo "$screen" | sed -n "${first}p")" "$warning1" "first warning after $((looked - sent)) ms"
      expect_eq "$(echo "$screen" | sed -n "$((first + 1))p")" "$warning2" "second warning after $((looked - sent)) ms"
      expect_eq "$(echo "$screen" | sed -n "$((first + 2))p")" "$warning3" "third warning after $((looked - sent)) ms"
      expect_eq "$(echo "$screen" | sed -n "$((first + 3))p")" "" "the row of dots after $((looked - sent)) ms"
    fi
    sleep 0.05
  done
  wait_for "................................................................................"
  tmux_ send-keys Escape
}

# The menu's rows, from the one file that every suite compares the menu with.
menu_rows="$(dirname "$0")/../../support/menu_rows.txt"
version=${QUANTORAMICS_VERSION:-1.0}
menu_row() { sed -n "${1}p" "$menu_rows" | sed "s/@VERSION@/$version/"; }
box_top=$(menu_row 1)

case $case_name in
menu)
  start
  for number in $(seq 1 25); do
    expect_eq "$(row "$number")" "$(menu_row "$number")" "menu row $number"
  done
  # Light grey on red in the box, light grey on black beside it.
  coloured=$(tmux_ capture-pane -p -e | sed -n 1p)
  case $coloured in
  *"[37m"*"[40m"*"[41m╔"*) ;;
  *) fail "title box colours: $coloured" ;;
  esac
  expect_eq "$(cursor)" "0 17 0" "hidden cursor at row 18 column 1"
  expect_eq "$(tmux_ display -p '#{alternate_on}')" "1" "alternate screen"
  ;;
ignored-keys)
  start
  before=$(screen_text | sed -n 1,17p)
  tmux_ send-keys F1
  tmux_ send-keys Escape
  tmux_ send-keys Enter Up PageDown 5
  # D writes from the cursor on: its first line on row 18 shows that the
  # keys before it moved nothing and wrote nothing.
  tmux_ send-keys d
  wait_for_row 18 "Input two non-negative integers to find the greatest common divisor"
  expect_eq "$(screen_text | sed -n 1,17p)" "$before" "menu after F1, Esc, Enter, Up, PgDn and 5"
  expect_eq "$(row 19)" "?" "the line after the ignored keys"
  ;;
editor-keys)
  start
  tmux_ send-keys d
  wait_for_row 19 "?"
  # Each step: the keys, then the line they leave after "? ".
  step() {
    step_name=$1
    expected=$2
    shift 2
    tmux_ send-keys "$@"
    # capture-pane drops trailing blanks
    wait_for_row 19 "$(printf '? %s' "$expected" | sed 's/ *$//')"
  }
  step type "12345" 12345
  step home-overwrites "92345" Home 9
  step end-appends "923456" End 6
  step left-del "92346" Left Left Delete
  step backspace "9236" BSpace
  step ins-inserts "97236" Left Left Insert 7
  step right-past-end "97236 x" End Right x
  step ctrl-left-overwrites "97236 y" C-Left y
  # Ctrl+Right from the start goes to "y"; Ctrl+End cuts it (the blank
  # before it stays, and capture-pane trims it).
  step ctrl-right-ctrl-end "97236" Home C-Right C-End
  step insert-after-ctrl-end "97236 z" z
  step ctrl-end-from-middle "97" Home Right Right C-End
  step escape-erases "" Escape
  step retype "48,18" 48,18
  tmux_ send-keys Enter
  wait_for "The greatest common divisor of  48  and  18  =  6"
  ;;
escape)
  start
  tmux_ send-keys d
  wait_for_row 19 "?"
  tmux_ send-keys 777
  wait_for_row 19 "? 777"
  # A lone Esc is a key at once, not after the second a terminal library
  # would wait for the rest of a sequence.
  sent=$(now_ms)
  tmux_ send-keys Escape
  wait_for_row 19 "?"
  elapsed=$(($(now_ms) - sent))
  [ $elapsed -lt 900 ] || fail "Esc took $elapsed ms"
  # And it stops the divisor loop while it runs (a hundred billion steps,
  # which no machine ends before the Esc).
  tmux_ send-keys 100000000000,1 Enter
  wait_for "......"
  tmux_ send-keys Escape
  wait_for "ABORTED"
  ;;
cursor)
  # The cursor is shown only while a line is typed: hidden at the menu,
  # shown behind "? " and what is typed, hidden again at "Hit a key.".
  start
  expect_cursor() {
    tries=0
    until [ "$(cursor)" = "$1" ]; do
      tries=$((tries + 1))
      [ $tries -gt 200 ] && fail "$2: cursor is \"$(cursor)\", not \"$1\""
      sleep 0.05
    done
  }
  expect_cursor "0 17 0" "at the menu"
  tmux_ send-keys d
  wait_for_row 19 "?"
  expect_cursor "2 18 1" "at the line input"
  tmux_ send-keys 12,8
  wait_for_row 19 "? 12,8"
  expect_cursor "6 18 1" "behind the typed line"
  tmux_ send-keys Enter
  wait_for "Hit a key."
  expect_cursor "0 23 0" "at the key wait after the result"
  ;;
warnings-held)
  # D writes from row 18: heading, input line, an empty row, the warnings.
  start
  tmux_ send-keys d
  wait_for_row 19 "?"
  expect_warnings_held "100000000000000000,3" 21
  wait_for "ABORTED"
  wait_for "Hit a key."
  ;;
result-at-once)
  start
  tmux_ send-keys d
  wait_for_row 19 "?"
  tmux_ send-keys -l "2001,1"
  wait_for "2001,1"
  sent=$(now_ms)
  tmux_ send-keys Enter
  # The warning's hold ends with the loop: the result shows at once.
  wait_for_by "The greatest common divisor of  2001  and  1  =  1" 300 "$sent"
  ;;
lcm-warnings-held)
  # E clears the screen: heading, input line, the warnings on rows 3 to 5.
  start
  tmux_ send-keys e
  wait_for_row 2 "?"
  expect_warnings_held "1e300,1e20" 3
  # Stopped, the product over the stop's result is beyond the Real range.
  wait_for "has occurred."
  wait_for "Any key to try again."
  ;;
exit)
  start
  tmux_ send-keys g
  wait_for "Hit any key to exit"
  tmux_ send-keys x
  wait_for "EXIT="
  expect_eq "$(row 1)" "Thanks for using Quantoramics v 1.0" "credit line left on the terminal"
  expect_eq "$(row 4)" "Hit any key to exit" "prompt left on the terminal"
  expect_eq "$(row 5)" "MODE=restored" "terminal mode"
  expect_eq "$(row 6)" "EXIT=0" "exit status"
  expect_eq "$(tmux_ display -p '#{alternate_on} #{cursor_flag}')" "0 1" "display restored"
  ;;
sigterm)
  start
  kill -TERM "$(cat "$work/pid")"
  wait_for "EXIT="
  expect_eq "$(screen_text | grep '^EXIT=')" "EXIT=143" "status after SIGTERM"
  screen_text | grep -qx "MODE=restored" || fail "terminal mode not restored"
  expect_eq "$(tmux_ display -p '#{alternate_on} #{cursor_flag}')" "0 1" "display restored"
  ;;
resize)
  start
  tmux_ resize-window -x 60 -y 20
  wait_for "Quantoramics needs 80x25; this window is 60x20."
  screen_text | grep -qF "Hit letter of choice" && fail "menu still drawn in a small window"
  tmux_ resize-window -x 80 -y 25
  wait_for "Hit letter of choice"
  expect_eq "$(row 1)" "$box_top" "title box after growing"
  screen_text | grep -qF "needs 80x25" && fail "notice left after growing"
  expect_eq "$(cursor)" "0 17 0" "cursor after growing"
  ;;
not-a-terminal)
  message="quantoramics: needs a terminal (standard input and output must be a terminal)"
  $emulator "$program" </dev/null >"$work/out" 2>"$work/err"
  expect_eq "$?" "1" "status without a terminal"
  expect_eq "$(cat "$work/err")" "$message" "message without a terminal"
  [ -s "$work/out" ] && fail "wrote to standard output"
  $emulator "$program" --version >"$work/out"
  expect_eq "$?" "0" "status of --version"
  expect_eq "$(cat "$work/out")" "quantoramics 1.0" "--version"
  $emulator "$program" --help >"$work/out"
  expect_eq "$?" "0" "status of --help"
  grep -q "Usage: quantoramics" "$work/out" || fail "--help shows no usage"
  $emulator "$program" --frobnicate >"$work/out" 2>"$work/err"
  expect_eq "$?" "2" "status of an unknown argument"
  expect_eq "$(head -n 1 "$work/err")" "quantoramics: unrecognized option '--frobnicate'" \
    "message of an unknown argument"
  ;;
*)
  fail "unknown case"
  ;;
esac
echo "PASS ($case_name)"
