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
socket="quantoramics-e2e-$$-$case_name"
support="$(dirname "$0")/../../support"

# The window's shell notes the program's process id for the sigterm case.
program_lines() {
  cat <<SCRIPT
sh -c 'echo \$\$ >"$work/pid"; exec $emulator "$program"'
SCRIPT
}
run_program() { $emulator "$program" "$@"; }
send_keys() { tmux_ send-keys "$@"; }

. "$support/tmux_screen.sh"

case $case_name in
menu)
  start
  expect_menu_rows $(seq 1 25)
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
editor-keys) check_editor_keys ;;
escape) check_escape ;;
cursor) check_cursor_shown_while_typing ;;
warnings-held) check_divisor_warnings_held ;;
result-at-once)
  need_clock
  start
  open_divisor_dialogue
  tmux_ send-keys -l "2001,1"
  wait_for "2001,1"
  sent=$(now_ms)
  tmux_ send-keys Enter
  # The warning's hold ends with the loop: the result shows at once.
  wait_for_by "The greatest common divisor of  2001  and  1  =  1" 300 "$sent"
  ;;
lcm-warnings-held) check_multiple_warnings_held ;;
exit)
  check_exit_screen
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
  expect_eq "$(row 1)" "$(menu_row 1)" "title box after growing"
  screen_text | grep -qF "needs 80x25" && fail "notice left after growing"
  expect_eq "$(cursor)" "0 17 0" "cursor after growing"
  ;;
not-a-terminal)
  check_refused_without_terminal
  check_version_and_help
  check_unknown_option_refused
  ;;
*)
  fail "unknown case"
  ;;
esac
echo "PASS ($case_name)"
