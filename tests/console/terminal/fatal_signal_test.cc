// The built program ended by a signal on a pseudo-terminal: every signal
// whose default action ends a process gives the terminal back (its mode,
// the normal screen, the cursor) before it ends the program, also while
// the terminal has stopped reading.
#include <fcntl.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "support/pseudo_terminal.h"

namespace quantoramics {

namespace {

constexpr char kEnterAlternate[] = "\x1b[?1049h";
constexpr char kLeaveAlternate[] = "\x1b[?1049l";
constexpr char kHideCursor[] = "\x1b[?25l";
constexpr char kShowCursor[] = "\x1b[?25h";

PseudoTerminalOptions Xterm() {
  PseudoTerminalOptions options;
  options.environment = {{"TERM", "screen-256color"}, {"LC_ALL", "C.UTF-8"}};
  return options;
}

// The mode of a pseudo-terminal that nobody has changed: the mode the
// program found.
termios FreshMode() {
  termios mode{};
  const int controller = posix_openpt(O_RDWR | O_NOCTTY);
  if (controller >= 0 && grantpt(controller) == 0 && unlockpt(controller) == 0) {
    tcgetattr(controller, &mode);
  }
  if (controller >= 0) close(controller);
  return mode;
}

// Whether the terminal's mode is that of a fresh one again.
::testing::AssertionResult ModeRestored(const PseudoTerminalRun& run) {
  const termios fresh = FreshMode();
  termios mode{};
  tcgetattr(run.controller(), &mode);
  if (mode.c_iflag == fresh.c_iflag && mode.c_oflag == fresh.c_oflag &&
      mode.c_lflag == fresh.c_lflag && mode.c_cflag == fresh.c_cflag) {
    return ::testing::AssertionSuccess();
  }
  return ::testing::AssertionFailure() << std::hex << "iflag " << mode.c_iflag << " lflag "
                                       << mode.c_lflag << ", not " << fresh.c_iflag << " and "
                                       << fresh.c_lflag;
}

// Whether the last of `on` in `output` comes before the last of `off`.
bool Undone(const std::string& output, const char* on, const char* off) {
  const std::size_t last_on = output.rfind(on);
  const std::size_t last_off = output.rfind(off);
  return last_off != std::string::npos && (last_on == std::string::npos || last_off > last_on);
}

// Core dumps of the signals that make them would only litter.
void NoCoreDumps() {
  const rlimit none{0, 0};
  setrlimit(RLIMIT_CORE, &none);
}

TEST(FatalSignalTest, EverySignalThatEndsTheProgramRestoresTheTerminalFirst) {
  NoCoreDumps();
  struct Case {
    const char* name;
    int signal_number;
  };
  std::vector<Case> cases = {
      {"HUP", SIGHUP},       {"INT", SIGINT},       {"QUIT", SIGQUIT},   {"ILL", SIGILL},
      {"TRAP", SIGTRAP},     {"ABRT", SIGABRT},     {"BUS", SIGBUS},     {"FPE", SIGFPE},
      {"USR1", SIGUSR1},     {"SEGV", SIGSEGV},     {"USR2", SIGUSR2},   {"ALRM", SIGALRM},
      {"TERM", SIGTERM},     {"XCPU", SIGXCPU},     {"XFSZ", SIGXFSZ},   {"VTALRM", SIGVTALRM},
      {"PROF", SIGPROF},     {"SYS", SIGSYS},
#ifdef SIGSTKFLT
      {"STKFLT", SIGSTKFLT},
#endif
#ifdef SIGPWR
      {"PWR", SIGPWR},
#endif
#if defined(__linux__) && defined(SIGPOLL)
      {"POLL", SIGPOLL},
#endif
#if defined(SIGRTMIN) && defined(SIGRTMAX)
      // (Not SIGRTMAX: an emulator keeps the highest for itself.)
      {"RTMIN", SIGRTMIN},   {"RT between", (SIGRTMIN + SIGRTMAX) / 2},
#endif
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PseudoTerminalRun run(QUANTORAMICS_PROGRAM, Xterm());
    ASSERT_TRUE(run.started());
    ASSERT_TRUE(run.ReadUntil("Hit letter of choice"));
    kill(run.pid(), c.signal_number);
    const std::optional<int> status = run.WaitForEnd();
    ASSERT_TRUE(status.has_value()) << "still running";
    EXPECT_TRUE(WIFSIGNALED(*status) && WTERMSIG(*status) == c.signal_number)
        << "wait status " << *status;
    EXPECT_TRUE(ModeRestored(run));
    EXPECT_TRUE(Undone(run.output(), kEnterAlternate, kLeaveAlternate)) << "alternate screen";
    EXPECT_TRUE(Undone(run.output(), kHideCursor, kShowCursor)) << "cursor hidden";
  }
}

TEST(FatalSignalTest, BrokenPipeEndsTheProgramAsALostTerminal) {
  PseudoTerminalRun run(QUANTORAMICS_PROGRAM, Xterm());
  ASSERT_TRUE(run.started());
  ASSERT_TRUE(run.ReadUntil("Hit letter of choice"));
  kill(run.pid(), SIGPIPE);
  const std::optional<int> status = run.WaitForEnd();
  ASSERT_TRUE(status.has_value()) << "still running";
  EXPECT_TRUE(WIFEXITED(*status) && WEXITSTATUS(*status) == 128 + SIGHUP)
      << "wait status " << *status;
  EXPECT_TRUE(ModeRestored(run));
  EXPECT_TRUE(Undone(run.output(), kEnterAlternate, kLeaveAlternate)) << "alternate screen";
  EXPECT_TRUE(Undone(run.output(), kHideCursor, kShowCursor)) << "cursor hidden";
}

TEST(FatalSignalTest, SignalsIgnoredAtTheStartStayIgnored) {
  PseudoTerminalOptions options = Xterm();
  options.ignored_signals = {SIGINT, SIGQUIT, SIGUSR1};
  PseudoTerminalRun run(QUANTORAMICS_PROGRAM, options);
  ASSERT_TRUE(run.started());
  ASSERT_TRUE(run.ReadUntil("Hit letter of choice"));
  for (const int signal_number : options.ignored_signals) kill(run.pid(), signal_number);
  EXPECT_FALSE(run.WaitForEnd(std::chrono::milliseconds(300)).has_value()) << "ended by a signal";
  // It still answers keys: G and a key end it normally. (The exit screen
  // is sent as the cells that changed, so its text is not looked for.)
  ASSERT_TRUE(run.Send("g"));
  run.ReadFor(std::chrono::milliseconds(300));
  ASSERT_TRUE(run.Send("x"));
  const std::optional<int> status = run.WaitForEnd();
  ASSERT_TRUE(status.has_value());
  EXPECT_TRUE(WIFEXITED(*status) && WEXITSTATUS(*status) == 0) << "wait status " << *status;
}

// While the program waits for a terminal that does not read to take its
// frames, a terminating signal still ends it, at once and with that
// signal, and the terminal's mode comes back; the display's bytes, which
// the terminal does not take, are dropped.
TEST(FatalSignalTest, TerminatingSignalEndsTheProgramWhileItsOutputIsBlocked) {
  const struct {
    const char* name;
    int signal_number;
    bool non_blocking;
  } cases[] = {
      {"TERM, blocking terminal", SIGTERM, false},
      {"INT, blocking terminal", SIGINT, false},
      {"TERM, non-blocking terminal", SIGTERM, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    PseudoTerminalOptions options = Xterm();
    options.non_blocking = c.non_blocking;
    // Its controlling terminal, so that a change of size signals it.
    options.session = TerminalSessionKind::kOrphanedGroup;
    PseudoTerminalRun run(QUANTORAMICS_PROGRAM, options);
    ASSERT_TRUE(run.started());
    ASSERT_TRUE(run.ReadUntil("Hit letter of choice"));
    ASSERT_TRUE(StartBandsAndStopReading(run));
    kill(run.pid(), c.signal_number);
    // Well within this limit: the restore gives up on the terminal within
    // a second, where before it would wait for ever.
    const std::optional<int> status = run.WaitForEndWithoutReading(std::chrono::seconds(4));
    ASSERT_TRUE(status.has_value()) << "still blocked";
    EXPECT_TRUE(WIFSIGNALED(*status) && WTERMSIG(*status) == c.signal_number)
        << "wait status " << *status;
    EXPECT_TRUE(ModeRestored(run));
  }
}

}  // namespace

}  // namespace quantoramics
