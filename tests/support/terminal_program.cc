/*
 * Starts a program on an 80x25 pseudo-terminal and talks to it through the controller end.
 * ReadUntil gathers output in a buffer that keeps everything read, so a mark taken earlier stays
 * valid. The process id serves as the state of the run: it is positive while there is a child to
 * reap, and both WaitForEnd and the destructor go by it.
 */
#include "support/terminal_program.h"

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <thread>

namespace quantoramics {

namespace {

using Clock = std::chrono::steady_clock;

int MillisecondsLeft(Clock::time_point deadline) {
  const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
  // A negative timeout would make poll wait without limit, so a passed deadline gives 0.
  return left.count() > 0 ? static_cast<int>(left.count()) : 0;
}

}  // namespace

TerminalProgram::TerminalProgram(const char* program) {
  int device = -1;
  winsize size{};
  size.ws_row = 25;
  size.ws_col = 80;
  if (openpty(&controller_, &device, nullptr, nullptr, &size) != 0) return;
  pid_ = fork();
  if (pid_ == 0) {
    dup2(device, STDIN_FILENO);
    dup2(device, STDOUT_FILENO);
    dup2(device, STDERR_FILENO);
    // If the child kept this end, closing it in the test would not hang up the terminal.
    close(controller_);
    close(device);
    execl(program, program, static_cast<char*>(nullptr));
    _exit(127);
  }
  // With the parent's copy closed, reading fails once the program's side has gone, instead of
  // waiting for the timeout.
  close(device);
  fcntl(controller_, F_SETFL, O_NONBLOCK);
}

TerminalProgram::~TerminalProgram() {
  if (pid_ > 0) {
    kill(pid_, SIGKILL);
    waitpid(pid_, nullptr, 0);
  }
  CloseTerminal();
}

bool TerminalProgram::Type(std::string_view bytes) {
  return write(controller_, bytes.data(), bytes.size()) == static_cast<ssize_t>(bytes.size());
}

bool TerminalProgram::ReadUntil(std::string_view text, std::size_t from, int timeout_ms) {
  const Clock::time_point deadline = Clock::now() + std::chrono::milliseconds(timeout_ms);
  for (;;) {
    // Searching before polling finds text that an earlier call already read.
    if (output_.find(text, from) != std::string::npos) return true;
    pollfd output{controller_, POLLIN, 0};
    if (poll(&output, 1, MillisecondsLeft(deadline)) <= 0) return false;
    char buffer[4096];
    const ssize_t count = read(controller_, buffer, sizeof buffer);
    if (count <= 0) return false;  // the program has gone
    output_.append(buffer, static_cast<std::size_t>(count));
  }
}

void TerminalProgram::CloseTerminal() {
  if (controller_ >= 0) close(controller_);
  controller_ = -1;
}

int TerminalProgram::WaitForEnd(int timeout_ms) {
  const Clock::time_point deadline = Clock::now() + std::chrono::milliseconds(timeout_ms);
  while (pid_ > 0) {
    int status = 0;
    if (waitpid(pid_, &status, WNOHANG) == pid_) {
      // The id is reaped and may be reused, so the destructor must not signal it.
      pid_ = -1;
      return status;
    }
    // Output isn't read during this wait, so a program blocked on a full terminal stays blocked
    // until the time is up.
    if (Clock::now() > deadline) break;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return -1;
}

}  // namespace quantoramics
