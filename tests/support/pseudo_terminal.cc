/*
 * Runs a program on a new pseudo-terminal while the test holds the controlling end. The
 * constructor prepares the terminal before it forks; the child then attaches its standard streams
 * and becomes the program. Output is collected in output_ only while a reading call runs, and
 * status requests are answered from there, so a program that writes much can stall between calls.
 * waited_ is the direct child, the one to be reaped, and pid_ the program: they differ for a
 * foreground job, where a session leader stands between them and passes on how the job ended.
 */
#include "support/pseudo_terminal.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <fstream>
#include <string>
#include <thread>

#include "support/program_exec.h"

namespace quantoramics {
namespace {

using Clock = std::chrono::steady_clock;

// In the child: gives it the terminal named `device` as standard input,
// output and error, placed as `kind` says, and starts `program`. Never
// returns.
[[noreturn]] void RunOnTerminal(const std::string& program, const char* device,
                                TerminalSessionKind kind, int report, bool non_blocking,
                                bool standard_error_discarded) {
  // Only the leader of a session without a terminal can take one with TIOCSCTTY below, and setsid
  // makes this process such a leader. O_NOCTTY leaves that ioctl as the one way to get it.
  if (kind != TerminalSessionKind::kNotControlling) setsid();
  const int terminal = open(device, O_RDWR | O_NOCTTY | (non_blocking ? O_NONBLOCK : 0));
  if (terminal < 0) _exit(127);
  if (kind != TerminalSessionKind::kNotControlling) ioctl(terminal, TIOCSCTTY, 0);
  dup2(terminal, STDIN_FILENO);
  dup2(terminal, STDOUT_FILENO);
  dup2(terminal, STDERR_FILENO);
  // If the test was started with a standard stream closed, `terminal` may itself be 0, 1 or 2 and
  // must stay open.
  if (terminal > STDERR_FILENO) close(terminal);
  if (standard_error_discarded) {
    const int nowhere = open("/dev/null", O_WRONLY);
    if (nowhere >= 0 && nowhere != STDERR_FILENO) {
      dup2(nowhere, STDERR_FILENO);
      close(nowhere);
    }
  }
  if (kind == TerminalSessionKind::kForegroundJob) {
    // This process stays as the session's leader, like a shell, and runs
    // the program as its foreground job in a process group of its own.
    const pid_t job = fork();
    if (job == 0) {
      // Parent and child both set the group, so it exists whichever of them runs first.
      setpgid(0, 0);
      signal(SIGTTOU, SIG_IGN);  // a background group may not take the terminal otherwise
      tcsetpgrp(STDIN_FILENO, getpid());
      // An ignored signal would stay ignored in the program after exec.
      signal(SIGTTOU, SIG_DFL);
      ExecProgram(program);
    }
    setpgid(job, job);
    (void)!write(report, &job, sizeof job);
    close(report);
    int status = 0;
    // Without WUNTRACED only the job's end is reported, so a stopped job leaves the leader
    // waiting.
    while (waitpid(job, &status, 0) < 0) {
      if (errno != EINTR) _exit(127);
    }
    if (WIFSIGNALED(status)) {
      // The leader dies of the same signal, so the test sees the job's own wait status. The
      // default action is set first because the leader may have inherited the signal as ignored.
      signal(WTERMSIG(status), SIG_DFL);
      raise(WTERMSIG(status));
    }
    _exit(WIFEXITED(status) ? WEXITSTATUS(status) : 1);
  }
  close(report);
  ExecProgram(program);
}

// Writes to `terminal` until it takes nothing, not even a single byte, and
// not after a pause either: the kernel moves what was written on to the
// reading side a moment later, which may make room again.
void WriteUntilFull(int terminal) {
  const std::string bytes(4096, 'x');
  // Large pieces fill the queue quickly, then single bytes take up the room that is left. Each
  // size is done after three refusals in a row, 20 ms apart; any progress starts the count again.
  // `terminal` must be non-blocking, or the first write without room would hang.
  for (const std::size_t piece : {bytes.size(), std::size_t{1}}) {
    for (int empty_pauses = 0; empty_pauses < 3;) {
      if (write(terminal, bytes.data(), piece) > 0) {
        empty_pauses = 0;
      } else {
        ++empty_pauses;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
      }
    }
  }
}

}  // namespace

PseudoTerminalRun::PseudoTerminalRun(const std::string& program,
                                     const PseudoTerminalOptions& options) {
  answers_status_ = options.answers_status;
  controller_ = posix_openpt(O_RDWR | O_NOCTTY);
  if (controller_ < 0 || grantpt(controller_) != 0 || unlockpt(controller_) != 0) return;
  // The size is set before the fork, so the program's first query already finds it.
  Resize(options.columns, options.rows);
  // ptsname may reuse its storage at the next call, so the name is copied.
  const std::string device = ptsname(controller_);
  if (options.full_output_queue) FillOutputQueue();
  // This is read after the queue was filled and the mode put back, but before the program exists
  // and can change it.
  tcgetattr(controller_, &mode_at_start_);
  int report[2];
  if (pipe(report) != 0) return;
  const pid_t child = fork();
  if (child == 0) {
    // If the child kept the controlling end, the program would hold its own terminal open and
    // CloseTerminal could not hang it up.
    close(controller_);
    close(report[0]);
    for (const auto& [name, value] : options.environment) {
      if (value) {
        setenv(name.c_str(), value->c_str(), 1);
      } else {
        unsetenv(name.c_str());
      }
    }
    // Ignored signals stay ignored across exec, so this reaches the program.
    for (const int signal_number : options.ignored_signals) signal(signal_number, SIG_IGN);
    RunOnTerminal(program, device.c_str(), options.session, report[1], options.non_blocking,
                  options.standard_error_discarded);
  }
  // With this copy closed, the read below gets end of file instead of hanging when the child ends
  // without reporting.
  close(report[1]);
  waited_ = child;
  pid_ = child;
  if (child > 0 && options.session == TerminalSessionKind::kForegroundJob) {
    pid_t job = -1;
    // A short read gives -1, which the destructor must not pass to kill: there it means every
    // process that may be signalled.
    pid_ = read(report[0], &job, sizeof job) == sizeof job ? job : -1;
  }
  close(report[0]);
  // ReadAvailable reads until nothing comes, so it would block forever on a blocking descriptor.
  fcntl(controller_, F_SETFL, O_NONBLOCK);
}

PseudoTerminalRun::~PseudoTerminalRun() {
  // A child already reaped is left alone, as its number may belong to another process by now. The
  // job is killed separately, since SIGKILL to the leader does not reach it.
  if (waited_ > 0 && !ended_) {
    if (pid_ > 0) kill(pid_, SIGKILL);
    kill(waited_, SIGKILL);
    waitpid(waited_, nullptr, 0);
  }
  if (controller_ >= 0) close(controller_);
}

void PseudoTerminalRun::ReadAvailable() {
  char buffer[4096];
  for (;;) {
    const ssize_t count = read(controller_, buffer, sizeof buffer);
    // Nothing waiting, end of file and an error all end the reading alike.
    if (count <= 0) return;
    output_.append(buffer, static_cast<std::size_t>(count));
    if (answers_status_) AnswerRequests();
  }
}

void PseudoTerminalRun::AnswerRequests() {
  constexpr std::string_view kRequest = "\x1b[5n";
  for (std::size_t at = output_.find(kRequest, unanswered_from_); at != std::string::npos;
       at = output_.find(kRequest, unanswered_from_)) {
    unanswered_from_ = at + kRequest.size();
    Send("\x1b[0n");
  }
  // A request may be cut off at the end of what has come.
  if (output_.size() >= kRequest.size()) {
    // A request has four bytes, so the last three are searched again: after 100 bytes the search
    // resumes at 97, or later if a request ended beyond that.
    unanswered_from_ = std::max(unanswered_from_, output_.size() - kRequest.size() + 1);
  }
}

bool PseudoTerminalRun::ReadUntil(std::string_view text, std::size_t from,
                                  std::chrono::milliseconds limit) {
  const Clock::time_point deadline = Clock::now() + limit;
  for (;;) {
    ReadAvailable();
    if (output_.size() >= from && output_.find(text, from) != std::string::npos) return true;
    if (Clock::now() >= deadline) return false;
    pollfd input{controller_, POLLIN, 0};
    poll(&input, 1, 10);
  }
}

void PseudoTerminalRun::ReadFor(std::chrono::milliseconds duration) {
  const Clock::time_point deadline = Clock::now() + duration;
  while (Clock::now() < deadline) {
    ReadAvailable();
    pollfd input{controller_, POLLIN, 0};
    poll(&input, 1, 10);
  }
  // This takes what arrived during the last wait.
  ReadAvailable();
}

void PseudoTerminalRun::Resize(int columns, int rows) {
  winsize size{};
  size.ws_row = static_cast<unsigned short>(rows);
  size.ws_col = static_cast<unsigned short>(columns);
  // The kernel sends SIGWINCH to the foreground group when the size really changes.
  ioctl(controller_, TIOCSWINSZ, &size);
}

void PseudoTerminalRun::Type(std::string_view keys) {
  for (const char key : keys) {
    (void)!write(controller_, &key, 1);
    // The pause lets the program read the keys one by one; 20 keys take at least 100 ms.
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
}

bool PseudoTerminalRun::Send(std::string_view bytes) {
  // A partial write also gives false, though some of the bytes have gone.
  return write(controller_, bytes.data(), bytes.size()) == static_cast<ssize_t>(bytes.size());
}

void PseudoTerminalRun::FillOutputQueue() {
  const int terminal = open(ptsname(controller_), O_WRONLY | O_NOCTTY | O_NONBLOCK);
  if (terminal < 0) return;
  // Linux stops a write with output processing at less than a raw write
  // can queue: the queue is filled without it, as the program writes, and
  // the mode put back.
  termios mode{};
  const bool known = tcgetattr(terminal, &mode) == 0;
  if (known) {
    termios raw = mode;
    raw.c_oflag &= ~static_cast<tcflag_t>(OPOST);
    tcsetattr(terminal, TCSANOW, &raw);
  }
  WriteUntilFull(terminal);
  if (known) tcsetattr(terminal, TCSANOW, &mode);
  close(terminal);
}

void PseudoTerminalRun::CloseTerminal() {
  if (controller_ >= 0) close(controller_);
  // With -1 the destructor does not close the descriptor twice, and later reads simply find
  // nothing.
  controller_ = -1;
}

std::optional<int> PseudoTerminalRun::WaitForEnd(std::chrono::milliseconds limit) {
  const Clock::time_point deadline = Clock::now() + limit;
  for (;;) {
    // Reading goes on during the wait, because a program blocked on a full terminal could not end.
    ReadAvailable();
    int status = 0;
    if (waitpid(waited_, &status, WNOHANG) == waited_) {
      // The child is reaped here, so its status is given once; a later call waits out its limit
      // and gives nothing.
      ended_ = true;
      ReadAvailable();
      return status;
    }
    if (Clock::now() >= deadline) return std::nullopt;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
}

// The output stays in the terminal for another reader such as LinkModel. A limit of zero asks once
// without sleeping.
std::optional<int> PseudoTerminalRun::WaitForEndWithoutReading(std::chrono::milliseconds limit) {
  const Clock::time_point deadline = Clock::now() + limit;
  for (;;) {
    int status = 0;
    if (waitpid(waited_, &status, WNOHANG) == waited_) {
      ended_ = true;
      return status;
    }
    if (Clock::now() >= deadline) return std::nullopt;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
}

char PseudoTerminalRun::ProcessState() const {
  std::ifstream stat("/proc/" + std::to_string(pid_) + "/stat");
  std::string line;
  std::getline(stat, line);
  // The name stands in parentheses and may contain one itself, so the last is taken: in "41 (a) b)
  // T 1" it is at 8 and the state T at 10. An unreadable entry gives 0.
  const std::size_t end = line.rfind(')');
  return end == std::string::npos || end + 2 >= line.size() ? 0 : line[end + 2];
}

bool StartBandsAndStopReading(PseudoTerminalRun& run) {
  if (!run.Send("h")) return false;
  run.ReadFor(std::chrono::milliseconds(300));
  if (!run.Send(" ")) return false;
  for (int i = 0; i < 40; ++i) {
    // The width alternates between 80 and 81, so each call after the first is a real change. The
    // loop lasts about a second with nothing read, which lets the output pile up.
    run.Resize(80 + i % 2, 25);
    std::this_thread::sleep_for(std::chrono::milliseconds(25));
  }
  return true;
}

}  // namespace quantoramics
