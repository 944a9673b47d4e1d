// The built program taking its terminal while the terminal's output queue
// is full and nobody reads it: at the start, and when the program goes on
// after a stop during which the queue filled. A signal that ends it then
// gives the terminal's mode back as it was before the run, every field of
// it; once the terminal reads again, what it could not take comes whole.
#include <signal.h>
#include <sys/wait.h>
#include <termios.h>

#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <thread>

#include "support/pseudo_terminal.h"

namespace quantoramics {

namespace {

using std::chrono::milliseconds;

// The display's bytes of screen-256color that take the terminal: the
// alternate screen, the cursor hidden, no auto-wrap.
constexpr char kEnterDisplay[] = "\x1b[?1049h\x1b[?25l\x1b[?7l";

// A signal that ends the program.
struct Ending {
  const char* name;
  int signal_number;
};
constexpr Ending kEndings[] = {
    {"TERM", SIGTERM}, {"INT", SIGINT},   {"HUP", SIGHUP},   {"QUIT", SIGQUIT},
    {"USR1", SIGUSR1}, {"ALRM", SIGALRM}, {"PIPE", SIGPIPE},
};

// Whether `status` is the end that `ending` gives: death by the signal, or
// for SIGPIPE the exit of a lost terminal.
bool EndedBy(int status, const Ending& ending) {
  if (ending.signal_number == SIGPIPE) {
    return WIFEXITED(status) && WEXITSTATUS(status) == 128 + SIGHUP;
  }
  return WIFSIGNALED(status) && WTERMSIG(status) == ending.signal_number;
}

// Whether the terminal's mode now is `before` in every field.
::testing::AssertionResult ModeIs(const PseudoTerminalRun& run, const termios& before) {
  termios now{};
  if (tcgetattr(run.controller(), &now) != 0) {
    return ::testing::AssertionFailure() << "tcgetattr failed";
  }
  const struct {
    const char* name;
    tcflag_t now, before;
  } flags[] = {{"c_iflag", now.c_iflag, before.c_iflag},
               {"c_oflag", now.c_oflag, before.c_oflag},
               {"c_cflag", now.c_cflag, before.c_cflag},
               {"c_lflag", now.c_lflag, before.c_lflag}};
  for (const auto& flag : flags) {
    if (flag.now != flag.before) {
      return ::testing::AssertionFailure()
             << std::hex << flag.name << " is " << flag.now << ", was " << flag.before;
    }
  }
  if (std::memcmp(now.c_cc, before.c_cc, sizeof now.c_cc) != 0) {
    return ::testing::AssertionFailure() << "c_cc changed";
  }
  if (cfgetispeed(&now) != cfgetispeed(&before) || cfgetospeed(&now) != cfgetospeed(&before)) {
    return ::testing::AssertionFailure() << "speed changed";
  }
  return ::testing::AssertionSuccess();
}

// Waits up to a few seconds until the program has put the terminal in its
// own mode (no line editing); false if it never did.
bool WaitForRawMode(const PseudoTerminalRun& run) {
  for (int i = 0; i < 500; ++i) {
    termios mode{};
    if (tcgetattr(run.controller(), &mode) == 0 && (mode.c_lflag & ICANON) == 0) return true;
    std::this_thread::sleep_for(milliseconds(10));
  }
  return false;
}

// Waits up to a few seconds for the program's process state to be or not
// be stopped.
bool WaitForStopped(const PseudoTerminalRun& run, bool stopped) {
  for (int i = 0; i < 500; ++i) {
    if ((run.ProcessState() == 'T') == stopped) return true;
    std::this_thread::sleep_for(milliseconds(10));
  }
  return false;
}

// Where the program takes the terminal onto a full output queue.
enum class Taking {
  kAtStart,
  // When it goes on (SIGCONT) after a stop under job control during which
  // the queue filled.
  kAtResume,
};

// Whether this system shows process states in /proc, where
// PseudoTerminalRun::ProcessState reads them, to see a stopped program.
bool HasProcessStates() { return std::filesystem::exists("/proc/self/stat"); }

// Starts the program and has it take the terminal onto a full output queue
// that nobody reads, as `taking` says; the run once the terminal is in the
// program's mode, or nothing (with a failure added).
std::unique_ptr<PseudoTerminalRun> TakeOntoFullQueue(Taking taking) {
  PseudoTerminalOptions options;
  options.environment = {{"TERM", "screen-256color"}, {"LC_ALL", "C.UTF-8"}};
  options.full_output_queue = taking == Taking::kAtStart;
  if (taking == Taking::kAtResume) options.session = TerminalSessionKind::kForegroundJob;
  auto run = std::make_unique<PseudoTerminalRun>(QUANTORAMICS_PROGRAM, options);
  if (!run->started()) {
    ADD_FAILURE() << "not started";
    return nullptr;
  }
  if (taking == Taking::kAtResume) {
    if (!run->ReadUntil("Hit letter of choice")) {
      ADD_FAILURE() << "no menu";
      return nullptr;
    }
    kill(run->pid(), SIGTSTP);
    if (!WaitForStopped(*run, true)) {
      ADD_FAILURE() << "not stopped";
      return nullptr;
    }
    run->ReadFor(milliseconds(50));
    EXPECT_TRUE(ModeIs(*run, run->mode_at_start())) << "while stopped";
    run->FillOutputQueue();
    kill(run->pid(), SIGCONT);
  }
  if (!WaitForRawMode(*run)) {
    ADD_FAILURE() << "the program never took the terminal";
    return nullptr;
  }
  return run;
}

// Sends each ending, `delay` after the program took the terminal onto a
// full queue, and checks that it ends so and gives the terminal back as it
// was before the run.
void ExpectEveryEndingGivesModeBack(Taking taking, milliseconds delay) {
  for (const Ending& ending : kEndings) {
    SCOPED_TRACE(ending.name);
    const std::unique_ptr<PseudoTerminalRun> run = TakeOntoFullQueue(taking);
    if (run == nullptr) continue;
    std::this_thread::sleep_for(delay);
    kill(run->pid(), ending.signal_number);
    // Still nobody reads: the program must not wait for the queue to
    // drain, only for the moment that the restore gives it.
    const std::optional<int> status = run->WaitForEndWithoutReading(std::chrono::seconds(4));
    ASSERT_TRUE(status.has_value()) << "still blocked";
    EXPECT_TRUE(EndedBy(*status, ending)) << "wait status " << *status;
    EXPECT_TRUE(ModeIs(*run, run->mode_at_start()));
  }
}

// At once, the signal comes while the display's bytes wait for the queue;
// later, while the first frame does.
TEST(FullQueueSignalTest, SignalAtOnceAfterAStartOntoAFullQueue) {
  ExpectEveryEndingGivesModeBack(Taking::kAtStart, milliseconds(0));
}

TEST(FullQueueSignalTest, SignalWhileTheFirstFrameWaitsForAFullQueue) {
  ExpectEveryEndingGivesModeBack(Taking::kAtStart, milliseconds(1200));
}

// The SIGCONT handler must not wait for the queue for ever, and the signal
// that follows must find the terminal taken.
TEST(FullQueueSignalTest, SignalAtOnceAfterAResumeOntoAFullQueue) {
  if (!HasProcessStates()) GTEST_SKIP() << "needs /proc to see that the program is stopped";
  ExpectEveryEndingGivesModeBack(Taking::kAtResume, milliseconds(0));
}

TEST(FullQueueSignalTest, SignalWhileTheFrameAfterAResumeWaitsForAFullQueue) {
  if (!HasProcessStates()) GTEST_SKIP() << "needs /proc to see that the program is stopped";
  ExpectEveryEndingGivesModeBack(Taking::kAtResume, milliseconds(1200));
}

// The display's bytes that did not go out within their bound go ahead of
// the next frame, which draws the whole screen; once the terminal reads
// again the program goes on as ever.
TEST(FullQueueSignalTest, DisplayBytesHeldBackByAFullQueueComeAheadOfTheWholeScreen) {
  for (const Taking taking : {Taking::kAtStart, Taking::kAtResume}) {
    SCOPED_TRACE(taking == Taking::kAtStart ? "at the start" : "at a resume");
    if (taking == Taking::kAtResume && !HasProcessStates()) continue;
    const std::unique_ptr<PseudoTerminalRun> run = TakeOntoFullQueue(taking);
    if (run == nullptr) continue;
    const std::size_t mark = run->written();  // nothing read since the queue filled
    // Past the bound of the display's bytes, which then go out only later.
    std::this_thread::sleep_for(milliseconds(1200));
    ASSERT_TRUE(run->ReadUntil("Hit letter of choice", mark)) << "no screen after the queue";
    const std::size_t entered = run->output().find(kEnterDisplay, mark);
    ASSERT_NE(entered, std::string::npos) << "the display's bytes were lost";
    ASSERT_TRUE(run->ReadUntil("Hit letter of choice", entered)) << "no whole screen after them";
    run->Type("g");
    run->ReadFor(milliseconds(300));
    run->Type("x");
    const std::optional<int> status = run->WaitForEnd();
    ASSERT_TRUE(status.has_value()) << "still running";
    EXPECT_TRUE(WIFEXITED(*status) && WEXITSTATUS(*status) == 0) << "wait status " << *status;
    EXPECT_TRUE(ModeIs(*run, run->mode_at_start()));
  }
}

}  // namespace

}  // namespace quantoramics
