#include "console/terminal/terminal_session.h"

#include <fcntl.h>
#include <signal.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace quantoramics {

namespace {

// The state the signal handlers share with the program. Written before the
// handlers are installed, then only read, except for the flags.
struct SessionState {
  termios saved;     // the terminal's mode before the run
  termios raw;       // the program's mode
  char enter[256];   // bytes that switch the display into the program's mode
  std::size_t enter_size;
  char leave[256];   // bytes that switch it back
  std::size_t leave_size;
};

SessionState state;
volatile sig_atomic_t alive = 0;   // a session runs and has not ended
volatile sig_atomic_t active = 0;  // the terminal is in the program's mode
volatile sig_atomic_t resumed = 0;
volatile sig_atomic_t resized = 0;
// A pipe that the handlers write a byte into after setting `resumed` or
// `resized`: a wait for input that also waits on it wakes up even when the
// signal came just before the wait began. Made once and never closed, since
// the handlers outlive a session.
int wake_pipe[2] = {-1, -1};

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

constexpr int kTerminatingSignals[] = {SIGTERM, SIGHUP, SIGINT, SIGQUIT, SIGSEGV,
                                       SIGBUS,  SIGABRT, SIGFPE, SIGILL};

// Takes the terminal (again): raw mode and the display mode.
void Enter() {
  tcsetattr(STDIN_FILENO, TCSADRAIN, &state.raw);
  TerminalSession::Write({state.enter, state.enter_size});
  active = 1;
}

// Gives the terminal back for a while (a stop) or for good.
void Leave(int when) {
  if (!active) return;
  active = 0;
  TerminalSession::Write({state.leave, state.leave_size});
  tcsetattr(STDIN_FILENO, when, &state.saved);
}

void CopyInto(char* buffer, std::size_t capacity, std::size_t& size, const std::string& text) {
  size = text.size() < capacity ? text.size() : capacity;
  std::memcpy(buffer, text.data(), size);
}

void Install(int signal_number, void (*handler)(int)) {
  struct sigaction action {};
  action.sa_handler = handler;
  sigemptyset(&action.sa_mask);
  action.sa_flags = 0;  // no SA_RESTART: a blocked wait wakes up to redraw
  sigaction(signal_number, &action, nullptr);
}

void OnTerminatingSignal(int signal_number) {
  const int saved_errno = errno;
  TerminalSession::Restore();
  Install(signal_number, SIG_DFL);
  raise(signal_number);  // delivered with the default action when this returns
  errno = saved_errno;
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
  Leave(TCSADRAIN);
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
  state.raw = raw;
  CopyInto(state.enter, sizeof state.enter, state.enter_size, traits.enter);
  // CAN first ends any escape sequence that a frame broken off by a signal
  // left half written.
  CopyInto(state.leave, sizeof state.leave, state.leave_size, "\x18\x1b[0m" + traits.leave);

  if (wake_pipe[0] < 0 && !OpenWakePipe()) {
    wake_pipe[0] = wake_pipe[1] = -1;  // waits then wake up only for input
  }
  for (int signal_number : kTerminatingSignals) Install(signal_number, OnTerminatingSignal);
  Install(SIGTSTP, OnStop);
  Install(SIGCONT, OnContinue);
  Install(SIGWINCH, OnResize);
  alive = 1;
  Enter();
}

void TerminalSession::Restore() {
  alive = 0;
  // Keys typed but not read are dropped rather than handed to the shell.
  Leave(TCSAFLUSH);
}

int TerminalSession::WakeDescriptor() { return wake_pipe[0]; }

void TerminalSession::DrainWake() {
  char bytes[64];
  if (wake_pipe[0] < 0) return;
  while (read(wake_pipe[0], bytes, sizeof bytes) > 0) {
  }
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
  while (!bytes.empty()) {
    const ssize_t written = write(STDOUT_FILENO, bytes.data(), bytes.size());
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) return false;  // the terminal is gone
    bytes.remove_prefix(static_cast<std::size_t>(written));
  }
  return true;
}

}  // namespace quantoramics
