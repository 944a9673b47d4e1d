#!/bin/sh
# End-to-end tests of the Windows program under wine in a real terminal:
# runs it in a private tmux server at 80x25 with wine's console on the
# pane, types with send-keys and reads the screen back with capture-pane.
#
# Usage: wine_e2e.sh PROGRAM CASE WINE
# CASE is one of: menu, choices, editor-keys, escape, cursor, warnings-held,
# lcm-warnings-held, break, exit, not-a-terminal.
# WINE runs the program; WINEPREFIX names the wine prefix to use.
set -u

program=$1
case_name=$2
wine=$3
step_name=
export LC_ALL=C.UTF-8 WINEDEBUG=-all
unset TMUX
if [ "$case_name" != not-a-terminal ] && ! command -v tmux >/dev/null 2>&1; then
  echo "SKIP ($case_name): tmux is not installed"
  exit 77
fi
socket="quantoramics-wine-e2e-$$-$case_name"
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
# wine's console leaves the terminal's Ctrl+C a signal, to the whole
# process group; this shell lives on to tell the status.
trap : INT
"$wine" "$program"
status=\$?
after=\$(stty -g)
[ "\$before" = "\$after" ] && echo "MODE=restored"
echo "EXIT=\$status"
sleep 600
SCRIPT
  tmux_ new-session -d -x 80 -y 25 "env TERM=screen-256color sh $work/run" ||
    fail "tmux did not start"
  tmux_ set-option -g window-size manual >/dev/null 2>&1
  started=1
  wait_for "Hit letter of choice" 600
}

screen_text() { tmux_ capture-pane -p; }
row() { screen_text | sed -n "$1p"; }
cursor() { tmux_ display -p '#{cursor_x} #{cursor_y} #{cursor_flag}'; }
# wine's console knows Home and End only as these sequences.
home() { tmux_ send-keys -H 1b 5b 48; }
end() { tmux_ send-keys -H 1b 5b 46; }

# Waits up to 10 seconds (or `2` tries of 50 ms) for the screen to contain
# `1` (a fixed string).
wait_for() {
  tries=0
  until screen_text | grep -qF -- "$1"; do
    tries=$((tries + 1))
    [ $tries -gt "${2:-200}" ] && fail "no \"$1\" on the screen"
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

now_ms() { date +%s%3N; }
date +%s%3N | grep -qx '[0-9][0-9]*' || {
  echo "SKIP ($case_name): no millisecond clock (GNU date)"
  exit 77
}

wait_for_by() {
  until screen_text | grep -qF -- "$1"; do
    [ "$(now_ms)" -gt $(($3 + $2)) ] && fail "no \"$1\" within $2 ms"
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
  until [ "$(now_ms)" -gt $((sent + 1000)) ]; do
    looked=$(now_ms)
    screen=$(screen_text)
    if [ $((looked - sent)) -lt 1000 ]; then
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

case $case_name in
menu)
  start
  expect_eq "$(row 1)" "                         ╔═══════════════════════╗" "title box top"
  expect_eq "$(row 2)" "                         ║  'Quantoramics' v 1.0 ║" "title line"
  expect_eq "$(row 4)" "                         ╚═══════════════════════╝" "title box bottom"
  expect_eq "$(row 7)" "A.  Lottery Odds figurer" "choice A"
  expect_eq "$(row 14)" "H.  Do something funny with your screen" "choice H"
  expect_eq "$(row 17)" "      Hit letter of choice" "prompt"
  # Light grey on red in the box, black beside it and on every other row
  # (wine's console leaves light grey on black as the terminal's default).
  coloured=$(tmux_ capture-pane -p -e)
  case $(echo "$coloured" | sed -n 1p) in
  "                         "*"[41m╔═══════════════════════╗"*"[40m") ;;
  *) fail "title box colours: $(echo "$coloured" | sed -n 1p)" ;;
  esac
  for menu_row in 5 7 14 17; do
    expect_eq "$(tmux_ capture-pane -p -e -S $((menu_row - 1)) -E $((menu_row - 1)) | grep -c '\[4[1-7]m')" 0 \
      "background of row $menu_row"
  done
  expect_eq "$(cursor)" "0 17 0" "hidden cursor at row 18 column 1"
  ;;
choices)
  # Each of A to H shows its first screen, and Esc or a key brings the menu back.
  start
  tmux_ send-keys a
  wait_for_row 24 "?"
  wait_for "This program determines the odds on lottery games."
  tmux_ send-keys 49 Enter 6 Enter 3 Enter
  wait_for "With  6  correct, the odds are one in 13,983,816"
  wait_for "Calculate another (Y/N)"
  tmux_ send-keys n
  wait_for "Hit letter of choice"
  tmux_ send-keys b
  wait_for "Use which calculation method? S/F"
  tmux_ send-keys s 255 Enter 10 Enter 16 Enter
  wait_for "FF"
  tmux_ send-keys Escape
  tmux_ send-keys c
  wait_for "Input N,R (Number of items, number of items 'taken' from N)"
  wait_for_row 13 "?"
  tmux_ send-keys 10,3 Enter
  wait_for "120"
  tmux_ send-keys x
  wait_for "Hit letter of choice"
  tmux_ send-keys d 48,18 Enter
  wait_for "The greatest common divisor of  48  and  18  =  6"
  tmux_ send-keys x
  wait_for "Hit letter of choice"
  tmux_ send-keys e 4,6 Enter
  wait_for "12"
  tmux_ send-keys x
  wait_for "Hit letter of choice"
  tmux_ send-keys f 10 Enter 5 Enter .5 Enter
  wait_for ".5"
  tmux_ send-keys Enter
  wait_for "Hit letter of choice"
  tmux_ send-keys h
  wait_for "Any key to start, any key to end"
  tmux_ send-keys x
  # The bands scroll in bright backgrounds, with blinking off.
  tries=0
  until tmux_ capture-pane -p -e | grep -q '\[10[0-7]m'; do
    tries=$((tries + 1))
    [ $tries -gt 200 ] && fail "no bright background in the bands"
    sleep 0.05
  done
  tmux_ send-keys x
  wait_for "Hit letter of choice"
  ;;
editor-keys)
  start
  tmux_ send-keys d
  wait_for_row 19 "?"
  step() {
    step_name=$1
    expected=$2
    shift 2
    for key in "$@"; do
      case $key in
      Home) home ;;
      End) end ;;
      *) tmux_ send-keys "$key" ;;
      esac
    done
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
  sent=$(now_ms)
  tmux_ send-keys Escape
  wait_for_row 19 "?"
  elapsed=$(($(now_ms) - sent))
  [ $elapsed -lt 900 ] || fail "Esc took $elapsed ms"
  tmux_ send-keys 100000000000,1 Enter
  wait_for "......"
  tmux_ send-keys Escape
  wait_for "ABORTED"
  ;;
cursor)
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
  tmux_ send-keys x
  expect_cursor "0 17 0" "at the menu drawn again"
  ;;
warnings-held)
  start
  tmux_ send-keys d
  wait_for_row 19 "?"
  expect_warnings_held "100000000000000000,3" 21
  wait_for "ABORTED"
  wait_for "Hit a key."
  ;;
lcm-warnings-held)
  start
  tmux_ send-keys e
  wait_for_row 2 "?"
  expect_warnings_held "1e300,1e20" 3
  wait_for "has occurred."
  wait_for "Any key to try again."
  ;;
break)
  # Ctrl+C at a line input ends the program with status 0, as a key.
  start
  tmux_ send-keys d
  wait_for_row 19 "?"
  tmux_ send-keys 12
  wait_for_row 19 "? 12"
  tmux_ send-keys C-c
  wait_for "EXIT="
  expect_eq "$(screen_text | grep '^EXIT=')" "EXIT=0" "status after Ctrl+C"
  screen_text | grep -qF "? 12*Break*" || fail "no *Break* behind the line"
  screen_text | grep -qx "MODE=restored" || fail "terminal mode not restored"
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
  expect_eq "$(tmux_ display -p '#{cursor_flag}')" "1" "cursor shown again"
  ;;
not-a-terminal)
  message="quantoramics: needs a terminal (standard input and output must be a terminal)"
  "$wine" "$program" </dev/null >"$work/out" 2>"$work/err"
  expect_eq "$?" "1" "status without a terminal"
  expect_eq "$(cat "$work/err")" "$message" "message without a terminal"
  [ -s "$work/out" ] && fail "wrote to standard output"
  "$wine" "$program" --version >"$work/out"
  expect_eq "$?" "0" "status of --version"
  expect_eq "$(cat "$work/out")" "quantoramics 1.0" "--version"
  "$wine" "$program" --help >"$work/out"
  expect_eq "$?" "0" "status of --help"
  grep -q "Usage: quantoramics" "$work/out" || fail "--help shows no usage"
  grep -q "$(printf '\r')" "$work/out" && fail "--help has CR LF line ends"
  "$wine" "$program" --frobnicate >"$work/out" 2>"$work/err"
  expect_eq "$?" "2" "status of an unknown argument"
  expect_eq "$(head -n 1 "$work/err")" "quantoramics: unrecognized option '--frobnicate'" \
    "message of an unknown argument"
  ;;
*)
  fail "unknown case"
  ;;
esac
echo "PASS ($case_name)"
