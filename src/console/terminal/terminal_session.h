// Holds the terminal in the program's mode for the length of a run and
// gives it back on every way out, signals included.
#ifndef QUANTORAMICS_CONSOLE_TERMINAL_TERMINAL_SESSION_H_
#define QUANTORAMICS_CONSOLE_TERMINAL_TERMINAL_SESSION_H_

#include <sys/types.h>

#include <cstddef>
#include <string_view>

#include "console/terminal/terminal_traits.h"

namespace quantoramics {

// While alive: raw keyboard input (no echo, no line editing, no signal keys,
// so Ctrl+C and Ctrl+Z are keys; no flow control), the alternate screen, no
// cursor, no auto-wrap. Every signal whose default action ends the process
// restores the terminal and is raised again with that action, so the exit
// status tells what happened; signals ignored when the session began stay
// ignored. SIGPIPE ends the program as a terminal that is gone does (status
// 128 + SIGHUP). A stop from outside (SIGTSTP) restores the terminal and
// SIGCONT takes it back, or the stop itself when the kernel discards it.
// Before the terminal is given back, at an end, a terminating signal or a
// stop, the answers to status requests still on their way are waited for
// and taken from its input, so that the shell never reads one; on a slow or
// far link that may delay the end or the stop by as much as they take.
// The terminal counts as taken from before its mode changes, and taking it
// waits for a terminal that does not read no longer than giving it back
// does. Only one session exists at a time.
class TerminalSession {
 public:
  // Saves the terminal's mode on standard input and enters the program's.
  explicit TerminalSession(const TerminalTraits& traits);
  ~TerminalSession() { Restore(); }
  TerminalSession(const TerminalSession&) = delete;
  TerminalSession& operator=(const TerminalSession&) = delete;

  // Gives the terminal back as it was; later calls do nothing. The display's
  // bytes are written and sent before the terminal's mode comes back, but
  // never blocking for more than a moment: a terminal that does not read
  // loses them. Answers still on their way (ExpectAnswers) are waited for
  // and dropped with the keys typed but not read. Uses only
  // async-signal-safe calls.
  static void Restore();

  // Writes all of `bytes` to the terminal, going on after a signal and
  // waiting while its buffer is full (also when its file is non-blocking);
  // true when every byte was written. Stops quietly when the terminal is
  // gone (an error such as EIO or EBADF, or a hangup), and gives false.
  // When the terminal did not take all of the display's bytes as the
  // session took it (at the start, or at SIGCONT), they go first, whole;
  // the host then draws everything anew, as it does after either.
  // Async-signal-safe.
  static bool Write(std::string_view bytes);

  // A descriptor that is readable after the terminal was taken back or
  // resized, for a wait for input to wait on too; -1 when there is none.
  // DrainWake empties it, before TakeResumed and TakeResized are asked.
  static int WakeDescriptor();
  static void DrainWake();

  // Tells the session that `answers` answers to status requests are on their
  // way and can all have come within `within_ms`: giving the terminal back
  // (a restore, or a stop) first waits for them so long at most and takes
  // them from the input, so that none reaches the shell.
  static void ExpectAnswers(int answers, int within_ms);
  // Reads what the terminal has sent into `buffer` (read(2), its result and
  // errno), and counts the answers complete in it as no longer on their way
  // at once, with signals held: a restore in between would wait for answers
  // that the program has already read.
  static ssize_t ReadInput(char* buffer, std::size_t size);
  // Moves into `buffer` (up to `size` bytes) what a stop read from the
  // terminal while it waited for answers and that was no answer: keys
  // typed, to be taken before any new input; how many bytes it moved.
  static std::size_t TakeHeldInput(char* buffer, std::size_t size);

  // True once after the terminal was taken back (SIGCONT, or a stop that did
  // not stop): the host must redraw everything.
  static bool TakeResumed();
  // The time on the clock that never jumps, which the restore's deadlines
  // and the host's Now() both read, in nanoseconds. Async-signal-safe.
  static long long MonotonicNanoseconds();
  // True once after the window changed its size (SIGWINCH).
  static bool TakeResized();
};

}  // namespace quantoramics

#endif  // QUANTORAMICS_CONSOLE_TERMINAL_TERMINAL_SESSION_H_
