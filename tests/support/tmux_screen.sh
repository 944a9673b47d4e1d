# What the end-to-end suites share that run the program in a private tmux
# server at 80x25, type with send-keys and read the screen back with
# capture-pane: the server and its cleanup, the screen readers and waits, and
# the cases that are the same steps wherever the program runs. Sourced (POSIX
# sh) by a suite that has set, before sourcing it:
#   case_name  the case to run
#   socket     the name of the case's private tmux server
#   support    the folder of this file
# and that defines:
#   program_lines  prints the lines of the window's shell script that run the
#                  program, the last one's status being the program's
#   run_program    runs the program with its arguments, outside tmux
#   send_keys      types its arguments, keys as send-keys names them
# It may set menu_wait_seconds (how long start waits for the menu, 10 unless
# set) and deadline_scale (how much wait_for_by stretches its deadlines, 1
# unless set).

step_name=
menu_wait_seconds=${menu_wait_seconds:-10}
deadline_scale=${deadline_scale:-1}
export LC_ALL=C.UTF-8
unset TMUX
if [ "$case_name" != not-a-terminal ] && ! command -v tmux >/dev/null 2>&1; then
  echo "SKIP ($case_name): tmux is not installed"
  exit 77
fi
work=$(mktemp -d)
tmux_() { tmux -L "$socket" -f /dev/null "$@"; }
cleanup() {
  tmux_ kill-server >/dev/null 2>&1
  rm -rf "$work"
}
trap cleanup EXIT

# Ends the case as failed with the message `*`, and the screen once started.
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
  {
    echo 'before=$(stty -g)'
    program_lines
    cat <<'SCRIPT'
status=$?
after=$(stty -g)
[ "$before" = "$after" ] && echo "MODE=restored"
echo "EXIT=$status"
sleep 600
SCRIPT
  } >"$work/run"
  tmux_ new-session -d -x 80 -y 25 "env TERM=screen-256color LC_ALL=C.UTF-8 sh $work/run" ||
    fail "tmux did not start"
  tmux_ set-option -g window-size manual >/dev/null 2>&1
  started=1
  wait_for "Hit letter of choice" $((menu_wait_seconds * 20))
}

screen_text() { tmux_ capture-pane -p; }
row() { screen_text | sed -n "$1p"; }
cursor() { tmux_ display -p '#{cursor_x} #{cursor_y} #{cursor_flag}'; }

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

# Waits up to 10 seconds for the cursor to read `1` (column and row from 0,
# and whether it shows); `2` says where the program is.
expect_cursor() {
  tries=0
  until [ "$(cursor)" = "$1" ]; do
    tries=$((tries + 1))
    [ $tries -gt 200 ] && fail "$2: cursor is \"$(cursor)\", not \"$1\""
    sleep 0.05
  done
}

expect_eq() {
  [ "$1" = "$2" ] || fail "$3: got \"$1\", expected \"$2\""
}

# Milliseconds since some fixed time, from the first clock there is: GNU
# date (other dates know no %N), perl or python3. The cases that time the
# screen call need_clock, which skips them without one.
if date +%s%3N 2>/dev/null | grep -qx '[0-9][0-9]*'; then
  now_ms() { date +%s%3N; }
elif command -v perl >/dev/null 2>&1; then
  now_ms() { perl -MTime::HiRes=time -e 'printf "%.0f\n", time * 1000'; }
elif command -v python3 >/dev/null 2>&1; then
  now_ms() { python3 -c 'import time; print(time.time_ns() // 1000000)'; }
fi
need_clock() {
  command -v now_ms >/dev/null 2>&1 && return
  echo "SKIP ($case_name): no millisecond clock (GNU date, perl or python3)"
  exit 77
}

# Waits for the screen to contain `1` until `2` ms (stretched by
# deadline_scale) after the time `3` (in now_ms terms).
wait_for_by() {
  limit=$(($2 * deadline_scale))
  until screen_text | grep -qF -- "$1"; do
    [ "$(now_ms)" -gt $(($3 + limit)) ] && fail "no \"$1\" within $limit ms"
    sleep 0.02
  done
}

# The menu's rows, from the one file that every suite compares the menu with.
menu_rows="$support/menu_rows.txt"
version=${QUANTORAMICS_VERSION:-1.0}
menu_row() { sed -n "${1}p" "$menu_rows" | sed "s/@VERSION@/$version/"; }

# Checks that each screen row numbered in `*` is that row of the menu.
expect_menu_rows() {
  for number in "$@"; do
    expect_eq "$(row "$number")" "$(menu_row "$number")" "menu row $number"
  done
}

# Opens D, the divisor dialogue, and waits for its input line on row 19.
open_divisor_dialogue() {
  tmux_ send-keys d
  wait_for_row 19 "?"
}

# One step of the line editor at D's input line, named `1`: types the keys
# `3`... and waits for the line `2` after "? ".
expect_line_after_keys() {
  step_name=$1
  expected=$2
  shift 2
  send_keys "$@"
  # capture-pane drops trailing blanks
  wait_for_row 19 "$(printf '? %s' "$expected" | sed 's/ *$//')"
}

# The editing keys at a line input, each step checked by the line it leaves.
check_editor_keys() {
  start
  open_divisor_dialogue
  expect_line_after_keys type "12345" 12345
  expect_line_after_keys home-overwrites "92345" Home 9
  expect_line_after_keys end-appends "923456" End 6
  expect_line_after_keys left-del "92346" Left Left Delete
  expect_line_after_keys backspace "9236" BSpace
  expect_line_after_keys ins-inserts "97236" Left Left Insert 7
  expect_line_after_keys right-past-end "97236 x" End Right x
  expect_line_after_keys ctrl-left-overwrites "97236 y" C-Left y
  # Ctrl+Right from the start goes to "y"; Ctrl+End cuts it (the blank
  # before it stays, and capture-pane trims it).
  expect_line_after_keys ctrl-right-ctrl-end "97236" Home C-Right C-End
  expect_line_after_keys insert-after-ctrl-end "97236 z" z
  expect_line_after_keys ctrl-end-from-middle "97" Home Right Right C-End
  expect_line_after_keys escape-erases "" Escape
  expect_line_after_keys retype "48,18" 48,18
  step_name=
  tmux_ send-keys Enter
  wait_for "The greatest common divisor of  48  and  18  =  6"
}

# Esc erases a typed line at once, and stops the divisor loop while it runs.
check_escape() {
  need_clock
  start
  open_divisor_dialogue
  tmux_ send-keys 777
  wait_for_row 19 "? 777"
  # A lone Esc is a key at once, not after the second a terminal library
  # would wait for the rest of a sequence.
  sent=$(now_ms)
  tmux_ send-keys Escape
  wait_for_row 19 "?"
  elapsed=$(($(now_ms) - sent))
  [ $elapsed -lt 900 ] || fail "Esc took $elapsed ms"
  # A hundred billion steps, which no machine ends before the Esc.
  tmux_ send-keys 100000000000,1 Enter
  wait_for "......"
  tmux_ send-keys Escape
  wait_for "ABORTED"
}

# The cursor is shown only while a line is typed: hidden at the menu, shown
# behind "? " and what is typed, hidden again at "Hit a key.".
check_cursor_shown_while_typing() {
  start
  expect_cursor "0 17 0" "at the menu"
  open_divisor_dialogue
  expect_cursor "2 18 1" "at the line input"
  tmux_ send-keys 12,8
  wait_for_row 19 "? 12,8"
  expect_cursor "6 18 1" "behind the typed line"
  tmux_ send-keys Enter
  wait_for "Hit a key."
  expect_cursor "0 23 0" "at the key wait after the result"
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
  # Every look until 1 s after Enter finds the warnings and no dot.
  while looked=$(now_ms) && [ $((looked - sent)) -le 1000 ]; do
    expect_warnings_on_screen "$2" "after $((looked - sent)) ms"
    sleep 0.05
  done
  wait_for "................................................................................"
  tmux_ send-keys Escape
}

# Checks that rows `1` to `1`+2 of the screen are the three warnings and the
# row below them is empty; `2` says when the screen was read.
expect_warnings_on_screen() {
  screen=$(screen_text)
  expect_eq "$(echo "$screen" | sed -n "${1}p")" "$warning1" "first warning $2"
  expect_eq "$(echo "$screen" | sed -n "$(($1 + 1))p")" "$warning2" "second warning $2"
  expect_eq "$(echo "$screen" | sed -n "$(($1 + 2))p")" "$warning3" "third warning $2"
  expect_eq "$(echo "$screen" | sed -n "$(($1 + 3))p")" "" "the row of dots $2"
}

# D writes from row 18: heading, input line, an empty row, the warnings.
check_divisor_warnings_held() {
  need_clock
  start
  open_divisor_dialogue
  expect_warnings_held "100000000000000000,3" 21
  wait_for "ABORTED"
  wait_for "Hit a key."
}

# E clears the screen: heading, input line, the warnings on rows 3 to 5.
check_multiple_warnings_held() {
  need_clock
  start
  tmux_ send-keys e
  wait_for_row 2 "?"
  expect_warnings_held "1e300,1e20" 3
  # Stopped, the product over the stop's result is beyond the Real range.
  wait_for "has occurred."
  wait_for "Any key to try again."
}

# G leaves its credit and prompt on the terminal, and the shell below it
# finds the terminal mode restored and the status 0.
check_exit_screen() {
  start
  tmux_ send-keys g
  wait_for "Hit any key to exit"
  tmux_ send-keys x
  wait_for "EXIT="
  expect_eq "$(row 1)" "Thanks for using Quantoramics v 1.0" "credit line left on the terminal"
  expect_eq "$(row 4)" "Hit any key to exit" "prompt left on the terminal"
  expect_eq "$(row 5)" "MODE=restored" "terminal mode"
  expect_eq "$(row 6)" "EXIT=0" "exit status"
}

# Without a terminal the program refuses to start, with status 1 and one
# line on standard error.
check_refused_without_terminal() {
  run_program </dev/null >"$work/out" 2>"$work/err"
  expect_eq "$?" "1" "status without a terminal"
  expect_eq "$(cat "$work/err")" \
    "quantoramics: needs a terminal (standard input and output must be a terminal)" \
    "message without a terminal"
  [ -s "$work/out" ] && fail "wrote to standard output"
}

# --version and --help answer on standard output with status 0; --help's
# text is left in $work/out.
check_version_and_help() {
  run_program --version >"$work/out"
  expect_eq "$?" "0" "status of --version"
  expect_eq "$(cat "$work/out")" "quantoramics 1.0" "--version"
  run_program --help >"$work/out"
  expect_eq "$?" "0" "status of --help"
  grep -q "Usage: quantoramics" "$work/out" || fail "--help shows no usage"
}

# An unknown argument is refused with status 2 and GNU's message.
check_unknown_option_refused() {
  run_program --frobnicate >"$work/out" 2>"$work/err"
  expect_eq "$?" "2" "status of an unknown argument"
  expect_eq "$(head -n 1 "$work/err")" "quantoramics: unrecognized option '--frobnicate'" \
    "message of an unknown argument"
}
