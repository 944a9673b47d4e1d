#include "console/terminal/terminal_session.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <string>

namespace quantoramics {

namespace {

using std::chrono::milliseconds;

// The state the signal handlers share with the program. Set while every
// signal is blocked, before the handlers can run, then only read, except
// for the flags.
struct SessionState {
  termios saved;      // the terminal's mode before the run
  termios raw;        // the program's mode
  std::string enter;  // bytes that switch the display into the program's mode
  std::string leave;  // bytes that switch it back
};

SessionState state;
volatile sig_atomic_t alive = 0;   // a session runs and has not ended
// The terminal is in the program's mode, or is being put in it: set before
// the mode changes, so that a signal at any moment after finds it to give
// back.
volatile sig_atomic_t active = 0;
// The display's bytes did not all go out when the terminal was taken: the
// next write sends them again, whole.
volatile sig_atomic_t enter_owed = 0;
volatile sig_atomic_t resumed = 0;
volatile sig_atomic_t resized = 0;
// The answers to status requests still on their way, and by when they can
// all have come (NowMilliseconds): a restore takes them from the input
// first, so that none is left for the shell.
volatile sig_atomic_t answers_awaited = 0;
std::atomic<long long> answers_due{0};
static_assert(std::atomic<long long>::is_always_lock_free, "read by the signal handlers");
// The bytes that a stop read while it waited for answers and that were no
// answers: keys typed, which the program takes first once it goes on.
char held_input[256];
volatile sig_atomic_t held_count = 0;
// A pipe that the handlers write a byte into after setting `resumed` or
// `resized`: a wait for input that also waits on it wakes up even when the
// signal came just before the wait began. Made once and never closed, since
// the handlers outlive a session.
int wake_pipe[2] = {-1, -1};

// The longest a restore waits for the terminal to take its bytes and send
// them on: a terminal that does not read then loses them, and the program
// still ends within a second of a terminating signal, but for the wait for
// status answers on their way. Taking the terminal waits as long at most
// for its display's bytes.
constexpr milliseconds kRestoreWait(750);
// A full terminal may still have room for a small write where a large one
// finds none, so the display's bytes are written in small pieces.
constexpr std::size_t kRestorePiece = 64;
// Ends an escape sequence that a write broken off left half sent, so that
// the bytes after it are read from their start.
constexpr char kCancel[] = "\x18";

// Makes the wake pipe, both ends non-blocking and closed on exec; false when
// it cannot be made. (pipe2 would do it in one call, but macOS lacks it.)
bool OpenWakePipe() {
  if (pipe(wake_pipe) != 0) return false;
  for (const int end : wake_pipe) {
    if (fcntl(end, F_SETFL, fcntl(end, F_GETFL) | O_NONBLOCK) != 0 ||
        fcntl(end, F_SETFD, FD_CLOEXEC) != 0) {
      close(wake_pipe[0]);
      close(wake_pipe[1]);
      return false;
    }
  }
  return true;
}

// Wakes a wait for input. Async-signal-safe; a full pipe is awake already.
void Wake() {
  const char byte = 0;
  if (wake_pipe[1] >= 0) (void)!write(wake_pipe[1], &byte, 1);
}

// The signals whose default action ends the process, with or without a
// core dump, that a handler can catch. SIGPIPE is handled apart.
constexpr int kTerminatingSignals[] = {
    SIGHUP,  SIGINT,  SIGQUIT,   SIGILL,  SIGTRAP, SIGABRT, SIGBUS,  SIGFPE,
    SIGUSR1, SIGSEGV, SIGUSR2,   SIGALRM, SIGTERM, SIGXCPU, SIGXFSZ, SIGVTALRM,
    SIGPROF, SIGSYS,
#ifdef SIGEMT
    SIGEMT,
#endif
#ifdef SIGSTKFLT
    SIGSTKFLT,
#endif
#ifdef SIGPWR
    SIGPWR,
#endif
#ifdef SIGLOST
    SIGLOST,
#endif
#if defined(__linux__) && defined(SIGPOLL)
    SIGPOLL,  // elsewhere SIGIO is discarded by default
#endif
};

// Milliseconds on the session's clock. Async-signal-safe.
long long NowMilliseconds() { return TerminalSession::MonotonicNanoseconds() / 1000000; }

// Writes what it can of `bytes` until `deadline` (NowMilliseconds), never
// blocking past it: what the terminal has not taken by then is dropped.
// True when every byte went. Signals must be blocked: one that ended the
// program in the middle would leave the terminal's file non-blocking, for
// the shell too. Async-signal-safe.
bool WriteWithin(std::string_view bytes, long long deadline) {
  const int flags = fcntl(STDOUT_FILENO, F_GETFL);
  const bool set_non_blocking = flags >= 0 && (flags & O_NONBLOCK) == 0;
  if (set_non_blocking) fcntl(STDOUT_FILENO, F_SETFL, flags | O_NONBLOCK);
  while (!bytes.empty()) {
    const ssize_t written =
        write(STDOUT_FILENO, bytes.data(), std::min(bytes.size(), kRestorePiece));
    if (written > 0) {
      bytes.remove_prefix(static_cast<std::size_t>(written));
      continue;
    }
    if (written < 0 && errno == EINTR) continue;
    if (written < 0 && errno != EAGAIN && errno != EWOULDBLOCK) break;  // gone
    const long long left = deadline - NowMilliseconds();
    if (left <= 0) break;
    pollfd out{STDOUT_FILENO, POLLOUT, 0};
    if (poll(&out, 1, static_cast<int>(left)) > 0 &&
        (out.revents & (POLLHUP | POLLERR | POLLNVAL)) != 0) {
      break;
    }
  }
  // The open file is the terminal's, shared with the shell: its flags go
  // back as they were.
  if (set_non_blocking) fcntl(STDOUT_FILENO, F_SETFL, flags);
  return bytes.empty();
}

// Waits until the terminal has sent what was written to it (tcdrain, but
// with a bound), or until `deadline`. Async-signal-safe.
void DrainWithin(long long deadline) {
#ifdef TIOCOUTQ
  for (;;) {
    int queued = 0;
    if (ioctl(STDOUT_FILENO, TIOCOUTQ, &queued) != 0 || queued <= 0) return;
    const long long left = deadline - NowMilliseconds();
    if (left <= 0) return;
    poll(nullptr, 0, left < 5 ? static_cast<int>(left) : 5);
  }
#else
  (void)deadline;  // no way to ask without blocking: taken as sent
#endif
}

// Finds the status answers ("Esc [ 0 n" or "Esc [ 3 n") in bytes read one
// at a time, and keeps every other byte in held_input when `keep`.
// Async-signal-safe.
class AnswerMatcher {
 public:
  explicit AnswerMatcher(bool keep) : keep_(keep) {}

  // Takes one byte; true when it ends an answer.
  bool Take(char byte) {
    if (matched_ == 3 && byte == 'n') {
      matched_ = 0;
      return true;
    }
    const bool next = (matched_ == 0 && byte == '\x1b') || (matched_ == 1 && byte == '[') ||
                      (matched_ == 2 && (byte == '0' || byte == '3'));
    if (next) {
      partial_[matched_++] = byte;
      return false;
    }
    Flush();
    if (byte == '\x1b') {
      partial_[matched_++] = byte;
    } else {
      Keep(byte);
    }
    return false;
  }
  // Keeps the start of an answer that did not end: keys after all.
  void Flush() {
    for (int i = 0; i < matched_; ++i) Keep(partial_[i]);
    matched_ = 0;
  }

 private:
  void Keep(char byte) {
    if (keep_ && held_count < static_cast<sig_atomic_t>(sizeof held_input)) {
      held_input[held_count] = byte;
      held_count = held_count + 1;
    }
  }

  bool keep_;
  char partial_[3] = {};
  int matched_ = 0;
};

// Reads the answers still on their way from the terminal, until all have
// come or they are due (answers_due), and keeps the other bytes read when
// `keep_keys`. The terminal must still be in the program's mode, so that
// an answer is neither echoed nor taken for a line. Signals must be
// blocked. Async-signal-safe.
void TakeAnswers(bool keep_keys) {
  int awaited = answers_awaited;
  const long long deadline = answers_due.load(std::memory_order_relaxed);
  AnswerMatcher matcher(keep_keys);
  char bytes[64];
  while (awaited > 0) {
    const long long left = deadline - NowMilliseconds();
    if (left <= 0) break;
    pollfd input{STDIN_FILENO, POLLIN, 0};
    const int ready = poll(&input, 1, static_cast<int>(left));
    if (ready < 0 && errno != EINTR) break;
    if (ready <= 0) continue;
    if ((input.revents & POLLIN) == 0) break;  // hung up, or no terminal
    const ssize_t count = read(STDIN_FILENO, bytes, sizeof bytes);
    if (count < 0 && errno == EINTR) continue;
    if (count <= 0) break;
    for (ssize_t i = 0; i < count; ++i) {
      if (matcher.Take(bytes[i])) --awaited;
    }
  }
  matcher.Flush();
  answers_awaited = 0;
}

// Writes all of `bytes`, waiting as long as the terminal's buffer is full;
// TerminalSession::Write tells the rest. Async-signal-safe.
bool WriteAll(std::string_view bytes) {
  bool hung_up = false;
  while (!bytes.empty()) {
    const ssize_t written = write(STDOUT_FILENO, bytes.data(), bytes.size());
    if (written > 0) {
      bytes.remove_prefix(static_cast<std::size_t>(written));
      if (bytes.empty()) break;
    } else if (written < 0 && errno == EINTR) {
      continue;
    } else if (written < 0 && errno != EAGAIN && errno != EWOULDBLOCK) {
      return false;  // the terminal is gone (EIO after a hangup, EBADF)
    } else if (hung_up) {
      return false;  // hung up, and it takes nothing more
    }
    // The terminal's buffer is full (its file may be non-blocking, or a
    // signal broke the write off): wait until it takes more.
    pollfd out{STDOUT_FILENO, POLLOUT, 0};
    if (poll(&out, 1, -1) > 0) {
      if ((out.revents & POLLNVAL) != 0) return false;
      hung_up = (out.revents & (POLLHUP | POLLERR)) != 0;
    }
  }
  return true;
}

// Blocks every signal that can be blocked while alive, and puts the mask
// back as it was when it ends.
class SignalsHeld {
 public:
  SignalsHeld() {
    sigset_t all;
    sigfillset(&all);
    sigprocmask(SIG_BLOCK, &all, &before_);
  }
  ~SignalsHeld() { sigprocmask(SIG_SETMASK, &before_, nullptr); }
  SignalsHeld(const SignalsHeld&) = delete;
  SignalsHeld& operator=(const SignalsHeld&) = delete;

 private:
  sigset_t before_;
};

// Takes the terminal (again): raw mode and the display mode. It counts as
// taken before its mode changes, so that a signal from then on gives it
// back. The display's bytes are written as the restore writes them, within
// a bound, so that a terminal that does not read holds up neither the
// start nor a SIGCONT handler; what it did not take goes again with the
// next write, ahead of a frame that draws everything.
void Enter() {
  active = 1;
  // At once: bytes already written were processed in the old mode when
  // they were written, and waiting for a full terminal to send them
  // (TCSADRAIN) might not end. From a background process group this stops
  // the program (SIGTTOU) until it is continued, so signals are not held
  // yet.
  while (tcsetattr(STDIN_FILENO, TCSANOW, &state.raw) != 0 && errno == EINTR) {
  }
  const SignalsHeld held;
  if (!WriteWithin(state.enter, NowMilliseconds() + kRestoreWait.count())) enter_owed = 1;
}

// Gives the terminal back for a while (a stop, `drop_input` false) or for
// good. The display's bytes are written and sent first, before the
// terminal's own mode can turn a key into a signal that flushes them; a
// terminal that does not take them in time loses them. Then the answers to
// status requests still on their way are taken from the input, waiting for
// them as long as they can take to come (at most a request's give-up time),
// before the terminal is the shell's again.
void Leave(bool drop_input) {
  // Signals wait until the terminal is back (at most kRestoreWait and the
  // answers' due time): one
  // that came between the reading of `active` and the restore would find
  // nothing to give back and end the program with the terminal raw.
  const SignalsHeld held;
  if (!active) return;
  active = 0;
  enter_owed = 0;
  const long long deadline = NowMilliseconds() + kRestoreWait.count();
  WriteWithin(state.leave, deadline);
  DrainWithin(deadline);
  TakeAnswers(!drop_input);
  if (drop_input) tcflush(STDIN_FILENO, TCIFLUSH);
  tcsetattr(STDIN_FILENO, TCSANOW, &state.saved);
}

void Install(int signal_number, void (*handler)(int)) {
  struct sigaction action {};
  action.sa_handler = handler;
  sigemptyset(&action.sa_mask);
  action.sa_flags = 0;  // no SA_RESTART: a blocked wait wakes up to redraw
  sigaction(signal_number, &action, nullptr);
}

// Installs `handler` unless the signal was ignored when the program
// started: a shell ignores SIGINT and SIGQUIT for a job it runs in the
// background without job control, and they stay ignored.
void InstallUnlessIgnored(int signal_number, void (*handler)(int)) {
  struct sigaction current {};
  if (sigaction(signal_number, nullptr, &current) != 0) return;
  if (current.sa_handler == SIG_IGN) return;
  Install(signal_number, handler);
}

void OnTerminatingSignal(int signal_number) {
  const int saved_errno = errno;
  TerminalSession::Restore();
  Install(signal_number, SIG_DFL);
  raise(signal_number);  // delivered with the default action when this returns
  errno = saved_errno;
}

// SIGPIPE comes when the terminal's other end is gone: the program ends as
// it does when a read finds the terminal gone.
void OnBrokenPipe(int) {
  TerminalSession::Restore();
  _exit(128 + SIGHUP);
}

void OnContinue(int) {
  const int saved_errno = errno;
  if (alive) {
    Enter();
    resumed = 1;
    Wake();
  }
  errno = saved_errno;
}

void OnStop(int signal_number) {
  const int saved_errno = errno;
  Leave(false);
  Install(signal_number, SIG_DFL);
  sigset_t stop;
  sigemptyset(&stop);
  sigaddset(&stop, signal_number);
  sigprocmask(SIG_UNBLOCK, &stop, nullptr);
  raise(signal_number);  // stops here until SIGCONT, whose handler takes the terminal back
  Install(signal_number, OnStop);
  // The kernel discards a stop signal sent to an orphaned process group,
  // one that no shell with job control could continue (a program started
  // without job control, or in a session of its own): the program did not
  // stop and runs on, so it takes the terminal back at once, as after
  // SIGCONT.
  if (alive && !active) {
    Enter();
    resumed = 1;
    Wake();
  }
  errno = saved_errno;
}

void OnResize(int) {
  const int saved_errno = errno;
  resized = 1;
  Wake();
  errno = saved_errno;
}

}  // namespace

TerminalSession::TerminalSession(const TerminalTraits& traits) {
  tcgetattr(STDIN_FILENO, &state.saved);
  termios raw = state.saved;
  raw.c_iflag &= ~static_cast<tcflag_t>(IGNBRK | BRKINT | PARMRK | ISTRIP | INLCR | IGNCR |
                                        ICRNL | IXON | IXOFF);
  raw.c_oflag &= ~static_cast<tcflag_t>(OPOST);
  raw.c_lflag &= ~static_cast<tcflag_t>(ECHO | ECHONL | ICANON | ISIG | IEXTEN);
  raw.c_cflag &= ~static_cast<tcflag_t>(CSIZE | PARENB);
  raw.c_cflag |= CS8;
  raw.c_cc[VMIN] = 0;   // a read never waits: waiting is done with poll
  raw.c_cc[VTIME] = 0;
  // The handlers of an earlier session are still installed: no signal may
  // see the strings half assigned.
  sigset_t all;
  sigset_t before;
  sigfillset(&all);
  sigprocmask(SIG_BLOCK, &all, &before);
  state.raw = raw;
  state.enter = traits.enter;
  // CAN first ends any escape sequence that a frame broken off by a signal
  // left half written.
  state.leave = "\x18\x1b[0m" + traits.leave;
  sigprocmask(SIG_SETMASK, &before, nullptr);

  if (wake_pipe[0] < 0 && !OpenWakePipe()) {
    wake_pipe[0] = wake_pipe[1] = -1;  // waits then wake up only for input
  }
  for (int signal_number : kTerminatingSignals) {
    InstallUnlessIgnored(signal_number, OnTerminatingSignal);
  }
#if defined(SIGRTMIN) && defined(SIGRTMAX)
  for (int signal_number = SIGRTMIN; signal_number <= SIGRTMAX; ++signal_number) {
    InstallUnlessIgnored(signal_number, OnTerminatingSignal);
  }
#endif
  InstallUnlessIgnored(SIGPIPE, OnBrokenPipe);
  Install(SIGTSTP, OnStop);
  Install(SIGCONT, OnContinue);
  Install(SIGWINCH, OnResize);
  alive = 1;
  Enter();
}

void TerminalSession::Restore() {
  alive = 0;
  // Keys typed but not read are dropped rather than handed to the shell.
  Leave(true);
}

int TerminalSession::WakeDescriptor() { return wake_pipe[0]; }

void TerminalSession::DrainWake() {
  char bytes[64];
  if (wake_pipe[0] < 0) return;
  while (read(wake_pipe[0], bytes, sizeof bytes) > 0) {
  }
}

void TerminalSession::ExpectAnswers(int answers, int within_ms) {
  answers_due.store(NowMilliseconds() + within_ms, std::memory_order_relaxed);
  answers_awaited = answers;
}

ssize_t TerminalSession::ReadInput(char* buffer, std::size_t size) {
  // Keeps nothing: where an answer is in the bytes read, and where it was
  // cut off at their end.
  static AnswerMatcher answers(false);
  const SignalsHeld held;
  const ssize_t count = read(STDIN_FILENO, buffer, size);
  const int read_errno = errno;
  for (ssize_t i = 0; i < count; ++i) {
    if (answers.Take(buffer[i]) && answers_awaited > 0) answers_awaited = answers_awaited - 1;
  }
  errno = read_errno;
  return count;
}

std::size_t TerminalSession::TakeHeldInput(char* buffer, std::size_t size) {
  if (held_count == 0) return 0;
  const SignalsHeld held;
  const std::size_t count = std::min(size, static_cast<std::size_t>(held_count));
  std::copy(held_input, held_input + count, buffer);
  std::copy(held_input + count, held_input + held_count, held_input);
  held_count = static_cast<sig_atomic_t>(held_count - static_cast<sig_atomic_t>(count));
  return count;
}

long long TerminalSession::MonotonicNanoseconds() {
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  return static_cast<long long>(now.tv_sec) * 1000000000 + now.tv_nsec;
}

bool TerminalSession::TakeResumed() {
  if (!resumed) return false;
  resumed = 0;
  return true;
}

bool TerminalSession::TakeResized() {
  if (!resized) return false;
  resized = 0;
  return true;
}

bool TerminalSession::Write(std::string_view bytes) {
  if (enter_owed) {
    enter_owed = 0;
    if (!WriteAll(kCancel) || !WriteAll(state.enter)) return false;
  }
  return WriteAll(bytes);
}

}  // namespace quantoramics
