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
export WINEDEBUG=-all
# wine itself takes a while to start, so the menu is waited for longer.
menu_wait_seconds=30
socket="quantoramics-wine-e2e-$$-$case_name"
support="$(dirname "$0")/../../support"

# wine's console leaves the terminal's Ctrl+C a signal, to the whole process
# group; the window's shell lives on to tell the status.
program_lines() {
  cat <<SCRIPT
trap : INT
"$wine" "$program"
SCRIPT
}
run_program() { "$wine" "$program" "$@"; }
# wine's console knows Home and End only as these sequences.
send_keys() {
  for key in "$@"; do
    case $key in
    Home) tmux_ send-keys -H 1b 5b 48 ;;
    End) tmux_ send-keys -H 1b 5b 46 ;;
    *) tmux_ send-keys "$key" ;;
    esac
  done
}

. "$support/tmux_screen.sh"

# Waits up to 10 seconds for a bright background anywhere on the screen.
wait_for_bright_background() {
  tries=0
  until tmux_ capture-pane -p -e | grep -q '\[10[0-7]m'; do
    tries=$((tries + 1))
    [ $tries -gt 200 ] && fail "no bright background in the bands"
    sleep 0.05
  done
}

case $case_name in
menu)
  start
  expect_menu_rows 1 2 4 7 14 17
  # Light grey on red in the box, black beside it and on every other row
  # (wine's console leaves light grey on black as the terminal's default).
  coloured=$(tmux_ capture-pane -p -e)
  case $(echo "$coloured" | sed -n 1p) in
  "                         "*"[41m╔═══════════════════════╗"*"[40m") ;;
  *) fail "title box colours: $(echo "$coloured" | sed -n 1p)" ;;
  esac
  for number in 5 7 14 17; do
    expect_eq "$(tmux_ capture-pane -p -e -S $((number - 1)) -E $((number - 1)) | grep -c '\[4[1-7]m')" 0 \
      "background of row $number"
  done
  expect_eq "$(cursor)" "0 17 0" "hidden cursor at row 18 column 1"
  # wine's console gives the console's title to the terminal.
  expect_eq "$(tmux_ display -p '#{pane_title}')" "Quantoramics" "window title while running"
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
  wait_for_bright_background
  tmux_ send-keys x
  wait_for "Hit letter of choice"
  ;;
editor-keys) check_editor_keys ;;
escape) check_escape ;;
cursor)
  check_cursor_shown_while_typing
  tmux_ send-keys x
  expect_cursor "0 17 0" "at the menu drawn again"
  ;;
warnings-held) check_divisor_warnings_held ;;
lcm-warnings-held) check_multiple_warnings_held ;;
break)
  # Ctrl+C at a line input ends the program with status 0, as a key.
  start
  open_divisor_dialogue
  tmux_ send-keys 12
  wait_for_row 19 "? 12"
  tmux_ send-keys C-c
  wait_for "EXIT="
  expect_eq "$(screen_text | grep '^EXIT=')" "EXIT=0" "status after Ctrl+C"
  screen_text | grep -qF "? 12*Break*" || fail "no *Break* behind the line"
  screen_text | grep -qx "MODE=restored" || fail "terminal mode not restored"
  ;;
exit)
  check_exit_screen
  expect_eq "$(tmux_ display -p '#{cursor_flag}')" "1" "cursor shown again"
  # The title the console had before, which wine's console on a terminal
  # starts empty.
  expect_eq "$(tmux_ display -p '#{pane_title}')" "" "window title after the end"
  ;;
not-a-terminal)
  check_refused_without_terminal
  check_version_and_help
  grep -q "$(printf '\r')" "$work/out" && fail "--help has CR LF line ends"
  run_program '/?' >"$work/slash"
  expect_eq "$?" "0" "status of /?"
  cmp -s "$work/out" "$work/slash" || fail "/? does not print what --help prints"
  check_unknown_option_refused
  ;;
*)
  fail "unknown case"
  ;;
esac
echo "PASS ($case_name)"
