// The built program sent a stop signal from outside, on a pseudo-terminal
// that is its controlling terminal: it gives the terminal back, and takes
// it again when it goes on, also when the kernel discards the stop.
#include <signal.h>
#include <sys/wait.h>
#include <termios.h>

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>

#include "support/pseudo_terminal.h"

namespace quantoramics {

namespace {

// xterm's alternate screen, entered and left.
constexpr char kEnterAlternate[] = "\x1b[?1049h";
constexpr char kLeaveAlternate[] = "\x1b[?1049l";

bool Raw(const PseudoTerminalRun& run) {
  termios mode{};
  tcgetattr(run.controller(), &mode);
  return (mode.c_lflag & (ECHO | ICANON | ISIG)) == 0;
}

// Whether this system shows process states in /proc, where
// PseudoTerminalRun::ProcessState reads them (Linux does; macOS does not).
bool HasProcessStates() { return std::filesystem::exists("/proc/self/stat"); }

// Waits up to a few seconds for the program's process state to be or not
// be stopped.
bool WaitForStopped(const PseudoTerminalRun& run, bool stopped) {
  for (int i = 0; i < 500; ++i) {
    if ((run.ProcessState() == 'T') == stopped) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return false;
}

// Reads until the terminal was left and then taken back with the menu
// drawn again, after `from`; the offset after it, or 0 when it did not come.
std::size_t ReadTakenBack(PseudoTerminalRun& run, std::size_t from) {
  if (!run.ReadUntil(kLeaveAlternate, from)) return 0;
  const std::size_t left = run.output().find(kLeaveAlternate, from);
  if (!run.ReadUntil(kEnterAlternate, left)) return 0;
  const std::size_t entered = run.output().find(kEnterAlternate, left);
  if (!run.ReadUntil("Hit letter of choice", entered)) return 0;
  return run.output().size();
}

PseudoTerminalOptions InSession(TerminalSessionKind kind) {
  PseudoTerminalOptions options;
  options.session = kind;
  options.environment = {{"TERM", "xterm-256color"}, {"LC_ALL", "C.UTF-8"}};
  return options;
}

// Ends the run with G and a key; true when it ends with status 0. (The exit
// screen is sent as the cells that changed, so its text is not looked for.)
bool EndsAfterG(PseudoTerminalRun& run) {
  run.Type("g");
  run.ReadFor(std::chrono::milliseconds(200));
  run.Type("x");
  const std::optional<int> status = run.WaitForEnd();
  return status && WIFEXITED(*status) && WEXITSTATUS(*status) == 0;
}

TEST(StopSignalTest, AStopThatTheKernelDiscardsTakesTheTerminalBackAtOnce) {
  // Leading a session of its own, the program's process group is orphaned.
  PseudoTerminalRun run(QUANTORAMICS_PROGRAM, InSession(TerminalSessionKind::kOrphanedGroup));
  ASSERT_TRUE(run.started());
  ASSERT_TRUE(run.ReadUntil("Hit letter of choice"));
  const std::size_t before = run.output().size();
  kill(run.pid(), SIGTSTP);
  const std::size_t after = ReadTakenBack(run, before);
  ASSERT_NE(after, 0u) << run.output().substr(before);
  EXPECT_TRUE(Raw(run)) << "the terminal echoes and edits lines again";
  if (HasProcessStates()) {
    EXPECT_NE(run.ProcessState(), 'T');
  }
  EXPECT_TRUE(EndsAfterG(run));
}

TEST(StopSignalTest, AStopUnderJobControlWaitsForContinue) {
  if (!HasProcessStates()) GTEST_SKIP() << "needs /proc to see that the program is stopped";
  PseudoTerminalRun run(QUANTORAMICS_PROGRAM, InSession(TerminalSessionKind::kForegroundJob));
  ASSERT_TRUE(run.started());
  ASSERT_TRUE(run.ReadUntil("Hit letter of choice"));
  const std::size_t before = run.output().size();
  kill(run.pid(), SIGTSTP);
  ASSERT_TRUE(WaitForStopped(run, true));
  EXPECT_FALSE(Raw(run)) << "stopped with the terminal still raw";
  run.ReadFor(std::chrono::milliseconds(50));
  EXPECT_EQ(run.output().find(kEnterAlternate, before), std::string::npos);
  kill(run.pid(), SIGCONT);
  const std::size_t after = ReadTakenBack(run, before);
  ASSERT_NE(after, 0u) << run.output().substr(before);
  EXPECT_TRUE(WaitForStopped(run, false));
  EXPECT_TRUE(Raw(run));
  EXPECT_TRUE(EndsAfterG(run));
}

}  // namespace

}  // namespace quantoramics
