// The built program started on a pseudo-terminal of its own, for tests that
// read the bytes it sends to a terminal and type keys to it.
#ifndef QUANTORAMICS_TESTS_SUPPORT_PSEUDO_TERMINAL_H_
#define QUANTORAMICS_TESTS_SUPPORT_PSEUDO_TERMINAL_H_

#include <sys/types.h>
#include <termios.h>

#include <chrono>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace quantoramics {

// How the program is placed on its terminal.
enum class TerminalSessionKind {
  // The terminal is not its controlling terminal: closing the other end
  // sends no hangup.
  kNotControlling,
  // It leads a new session with the terminal as its controlling terminal.
  // Its process group has no parent in the session, so it is orphaned and
  // the kernel discards stop signals sent to it.
  kOrphanedGroup,
  // It is the foreground job of a session led by a waiting parent, as
  // under a shell with job control: stop signals stop it.
  kForegroundJob,
};

struct PseudoTerminalOptions {
  int columns = 80;
  int rows = 25;
  TerminalSessionKind session = TerminalSessionKind::kNotControlling;
  // Environment variables set (a value) or removed (no value) for the run.
  std::vector<std::pair<std::string, std::optional<std::string>>> environment;

  // Signals that the program starts with ignored, as a shell leaves SIGINT
  // and SIGQUIT for a job in the background.
  std::vector<int> ignored_signals;
  // The program's terminal file is non-blocking (O_NONBLOCK), as another
  // program may leave it: a write to a full terminal fails with EAGAIN.
  bool non_blocking = false;
  // The terminal's output queue is filled before the program starts, so
  // that its first write blocks until the queue is read (FillOutputQueue).
  bool full_output_queue = false;
  // Standard error goes to /dev/null, not to the terminal. An emulator
  // (qemu-user) reports a signal that ends its program with a core dump
  // there, which on a full terminal would block it for ever; the program
  // itself writes nothing there once it has the terminal.
  bool standard_error_discarded = false;
  // Each status request ("Esc [ 5 n") read from the program is answered at
  // once ("Esc [ 0 n"), as a terminal does; without, it never is.
  bool answers_status = true;
};

// The program running on a pseudo-terminal; killed when this is destroyed
// while it still runs.
class PseudoTerminalRun {
 public:
  PseudoTerminalRun(const std::string& program, const PseudoTerminalOptions& options);
  ~PseudoTerminalRun();
  PseudoTerminalRun(const PseudoTerminalRun&) = delete;
  PseudoTerminalRun& operator=(const PseudoTerminalRun&) = delete;

  // False when the program could not be started.
  bool started() const { return pid_ > 0; }
  // The program's process id.
  pid_t pid() const { return pid_; }
  // The terminal's other end, as a terminal emulator holds it.
  int controller() const { return controller_; }
  // The terminal's mode (tcgetattr) just before the program started.
  const termios& mode_at_start() const { return mode_at_start_; }

  // Reads what the program wrote until `text` appears after `from` (an
  // offset into output()) or `limit` passes; true when it appeared.
  bool ReadUntil(std::string_view text, std::size_t from = 0,
                 std::chrono::milliseconds limit = std::chrono::seconds(5));
  // Reads what comes in `duration`.
  void ReadFor(std::chrono::milliseconds duration);
  // Everything the program wrote so far.
  const std::string& output() const { return output_; }
  // How much the program has written so far; a mark for ReadUntil.
  std::size_t written() const { return output_.size(); }

  // Gives the terminal a new size, as a terminal emulator does when its
  // window is resized; the foreground job of the session gets SIGWINCH.
  void Resize(int columns, int rows);

  // Types `keys` one byte at a time.
  void Type(std::string_view keys);
  // Writes `bytes` in one write, as a terminal sends one key's sequence;
  // false when the write failed.
  bool Send(std::string_view bytes);

  // Writes to the terminal from a file of its own until its output queue
  // takes no more: a later write of the program's blocks (or fails with
  // EAGAIN) until the queue is read.
  void FillOutputQueue();

  // Closes the terminal's other end, as a closed window does.
  void CloseTerminal();

  // Waits up to `limit` for the program to end, reading what it writes;
  // its wait status, or nothing if it still runs.
  std::optional<int> WaitForEnd(std::chrono::milliseconds limit = std::chrono::seconds(5));

  // The process state letter from /proc ('T' when stopped), or 0.
  char ProcessState() const;

  // Waits up to `limit` for the program to end without reading a byte of
  // what it writes, as a terminal that has stopped reading; its wait
  // status, or nothing if it still runs.
  std::optional<int> WaitForEndWithoutReading(std::chrono::milliseconds limit);

 private:
  void ReadAvailable();
  // Answers the status requests in output() not answered yet.
  void AnswerRequests();

  pid_t pid_ = -1;
  pid_t waited_ = -1;   // the child to wait for: the program or its parent
  int controller_ = -1;
  termios mode_at_start_{};
  bool ended_ = false;
  bool answers_status_ = true;
  std::string output_;
  std::size_t unanswered_from_ = 0;  // where a request not yet answered may begin
};

// Starts H's colour bands, which send frames without end, and stops
// reading: every change of the window's size then redraws the whole screen,
// so the 40 changes made here fill the terminal's buffer and leave the
// program waiting for the terminal to take more. False when a key could not
// be sent.
bool StartBandsAndStopReading(PseudoTerminalRun& run);

}  // namespace quantoramics

#endif  // QUANTORAMICS_TESTS_SUPPORT_PSEUDO_TERMINAL_H_
