// The program on a pseudo-terminal whose other end is closed without a hangup
// signal: it must end, not wait on the dead terminal.
#include <fcntl.h>
#include <pty.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>

namespace quantoramics {

namespace {

// Starts the program on a new 80x25 pseudo-terminal that is not its
// controlling terminal, so closing the other end sends no signal.
pid_t StartOnTerminal(int& controller) {
  int device = -1;
  winsize size{};
  size.ws_row = 25;
  size.ws_col = 80;
  if (openpty(&controller, &device, nullptr, nullptr, &size) != 0) return -1;
  const pid_t pid = fork();
  if (pid == 0) {
    dup2(device, STDIN_FILENO);
    dup2(device, STDOUT_FILENO);
    dup2(device, STDERR_FILENO);
    close(controller);
    close(device);
    execl(QUANTORAMICS_PROGRAM, QUANTORAMICS_PROGRAM, static_cast<char*>(nullptr));
    _exit(127);
  }
  close(device);
  return pid;
}

// Reads what the program wrote until `text` appears or a few seconds pass.
bool ReadUntil(int controller, const std::string& text) {
  std::string seen;
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  fcntl(controller, F_SETFL, O_NONBLOCK);
  while (std::chrono::steady_clock::now() < deadline) {
    char buffer[4096];
    const ssize_t count = read(controller, buffer, sizeof buffer);
    if (count > 0) seen.append(buffer, static_cast<std::size_t>(count));
    if (seen.find(text) != std::string::npos) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return false;
}

// Waits up to a few seconds for the program to end; its wait status, or -1.
int WaitForEnd(pid_t pid) {
  for (int i = 0; i < 500; ++i) {
    int status = 0;
    if (waitpid(pid, &status, WNOHANG) == pid) return status;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  kill(pid, SIGKILL);
  waitpid(pid, nullptr, 0);
  return -1;
}

TEST(LostTerminalTest, ProgramEndsWhenItsTerminalIsClosed) {
  const struct {
    const char* name;
    const char* keys;    // typed before the terminal is closed
    const char* shown;   // what the screen shows then, after the menu
  } cases[] = {
      {"at the menu", "", nullptr},
      {"in an endless divisor loop", "d100000000000000000,3\r", "........"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    int controller = -1;
    const pid_t pid = StartOnTerminal(controller);
    ASSERT_GT(pid, 0) << c.name;
    ASSERT_TRUE(ReadUntil(controller, "Hit letter of choice")) << c.name;
    for (const char* key = c.keys; *key != '\0'; ++key) {
      ASSERT_EQ(write(controller, key, 1), 1);
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    if (c.shown != nullptr) {
      ASSERT_TRUE(ReadUntil(controller, c.shown)) << c.name;
    }
    close(controller);
    const int status = WaitForEnd(pid);
    ASSERT_NE(status, -1) << c.name << ": still running after its terminal was closed";
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 128 + SIGHUP) << c.name;
  }
}

}  // namespace

}  // namespace quantoramics
