// The built program behind a link that takes time there and back, carries
// few bytes a second, brings answers in pieces or loses one: its frames are
// paced by what the link carries, and no answer to its status requests is
// ever left for the shell or taken for keys.
#include <signal.h>
#include <sys/wait.h>

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>

#include "support/link_model.h"
#include "support/pseudo_terminal.h"

namespace quantoramics {

namespace {

using std::chrono::milliseconds;
using std::chrono::seconds;

constexpr char kMenuText[] = "Hit letter of choice";
constexpr char kStartScreenText[] = "Any key to start";

PseudoTerminalOptions OnLink(TerminalSessionKind session = TerminalSessionKind::kNotControlling) {
  PseudoTerminalOptions options;
  options.session = session;
  options.answers_status = false;  // the link model answers
  options.environment = {{"TERM", "xterm-256color"}, {"LC_ALL", "C.UTF-8"}};
  return options;
}

// From the menu into H's bands.
void StartTheBands(LinkModel& link) {
  ASSERT_TRUE(link.RunUntil(kMenuText));
  ASSERT_TRUE(link.Type("h"));
  ASSERT_TRUE(link.RunUntilShown(kStartScreenText, seconds(10)));
  ASSERT_TRUE(link.Type(" "));
}

// H's frames a second at the reader, over `measured` after a second of
// bands, behind a link of ample bandwidth and `round_trip`.
double BandFramesPerSecond(milliseconds round_trip, seconds measured) {
  PseudoTerminalRun run(QUANTORAMICS_PROGRAM, OnLink());
  if (!run.started()) return 0;
  LinkModel link(run, {.round_trip = round_trip});
  StartTheBands(link);
  link.RunFor(seconds(1));
  const int before = link.reads();
  link.RunFor(measured);
  return (link.reads() - before) / std::chrono::duration<double>(measured).count();
}

// A round trip is no full link: far away, with bandwidth to spare, the
// bands keep nine tenths of their local frame rate. (Each rate is measured
// over seconds, so that a loaded machine slows them alike.)
TEST(StatusAnswersTest, TheBandsBehindAFarLinkKeepTheirLocalFrameRate) {
  const double local = BandFramesPerSecond(milliseconds(0), seconds(4));
  ASSERT_GT(local, 5.0);
  for (const milliseconds round_trip : {milliseconds(150), milliseconds(300)}) {
    SCOPED_TRACE(testing::Message() << round_trip.count() << " ms there and back");
    const double far = BandFramesPerSecond(round_trip, seconds(4));
    testing::Test::RecordProperty(std::to_string(round_trip.count()) + " ms: frames a second",
                                  std::to_string(far));
    EXPECT_GE(far, 0.9 * local) << "locally " << local << " frames a second";
  }
}

// The ways a run ends or stops while answers may be on their way.
enum class Ending {
  kTypedAheadAtTheMenu,  // G and a key, as soon as the menu is read
  kTypedAheadDuringTheBands,
  kSignal,
  kStop,  // a stop from outside, then on again, and G and a key
};

struct EndingCase {
  const char* name;
  Ending ending;
  int signal_number = 0;
};

constexpr EndingCase kEndings[] = {
    {"G and a key typed ahead at the menu", Ending::kTypedAheadAtTheMenu},
    {"G and a key typed ahead during the bands", Ending::kTypedAheadDuringTheBands},
    {"SIGTERM during the bands", Ending::kSignal, SIGTERM},
    {"SIGHUP during the bands", Ending::kSignal, SIGHUP},
    {"SIGALRM during the bands", Ending::kSignal, SIGALRM},
    {"SIGUSR1 during the bands", Ending::kSignal, SIGUSR1},
    {"a stop during the bands", Ending::kStop},
};

bool HasProcessStates() { return std::filesystem::exists("/proc/self/stat"); }

// Runs the link until the program's process is (or is no longer) stopped.
bool RunUntilStopped(PseudoTerminalRun& run, LinkModel& link, bool stopped) {
  for (int i = 0; i < 500; ++i) {
    if ((run.ProcessState() == 'T') == stopped) return true;
    link.RunFor(milliseconds(10));
  }
  return false;
}

// Ends (or stops) the program behind `options`' link as `c` says, and
// expects nothing in the terminal's input once the link has carried
// everything: no answer reached the shell.
void ExpectNothingLeftForTheShell(const LinkOptions& options, const EndingCase& c) {
  SCOPED_TRACE(c.name);
  if (c.ending == Ending::kStop && !HasProcessStates()) return;
  PseudoTerminalRun run(QUANTORAMICS_PROGRAM, OnLink(c.ending == Ending::kStop
                                                         ? TerminalSessionKind::kForegroundJob
                                                         : TerminalSessionKind::kNotControlling));
  ASSERT_TRUE(run.started());
  LinkModel link(run, options);
  if (c.ending == Ending::kTypedAheadAtTheMenu) {
    ASSERT_TRUE(link.RunUntil(kMenuText));
    ASSERT_TRUE(link.Type("g"));
    ASSERT_TRUE(link.Type("x"));
  } else {
    StartTheBands(link);
    link.RunFor(milliseconds(1500));
  }
  switch (c.ending) {
    case Ending::kTypedAheadAtTheMenu: break;
    case Ending::kTypedAheadDuringTheBands:
      ASSERT_TRUE(link.Type("g"));
      ASSERT_TRUE(link.Type("x"));
      break;
    case Ending::kSignal: kill(run.pid(), c.signal_number); break;
    case Ending::kStop: {
      kill(run.pid(), SIGTSTP);
      ASSERT_TRUE(RunUntilStopped(run, link, true));
      EXPECT_EQ(link.LeftInTheInput(), 0u) << "while stopped";
      const std::size_t mark = link.read().size();
      kill(run.pid(), SIGCONT);
      ASSERT_TRUE(RunUntilStopped(run, link, false));
      link.RunFor(milliseconds(500));
      ASSERT_TRUE(link.Type("g"));
      ASSERT_TRUE(link.RunUntil("\x1b[?1049h", mark)) << "not taken back";
      link.RunFor(milliseconds(300));
      ASSERT_TRUE(link.Type("x"));
      break;
    }
  }
  const std::optional<int> status = link.RunUntilEnd();
  ASSERT_TRUE(status.has_value()) << "still runs";
  if (c.ending == Ending::kSignal) {
    EXPECT_TRUE(WIFSIGNALED(*status) && WTERMSIG(*status) == c.signal_number);
  } else {
    EXPECT_TRUE(WIFEXITED(*status) && WEXITSTATUS(*status) == 0);
  }
  EXPECT_EQ(link.LeftInTheInput(), 0u) << "bytes of an answer for the shell";
}

TEST(StatusAnswersTest, NoAnswerIsLeftForTheShellOverASlowLine) {
  for (const EndingCase& c : kEndings) ExpectNothingLeftForTheShell({.bytes_per_second = 1200}, c);
}

TEST(StatusAnswersTest, NoAnswerIsLeftForTheShellOverAFarLink) {
  for (const EndingCase& c : kEndings) {
    ExpectNothingLeftForTheShell({.round_trip = milliseconds(300)}, c);
  }
}

// Each byte of an answer 20 ms after the one before, longer than a lone Esc
// waits: D's loop runs on, and a line typed at a prompt is the line.
TEST(StatusAnswersTest, AnAnswerInPiecesIsNeitherEscNorKeys) {
  constexpr milliseconds kGap(20);
  {
    SCOPED_TRACE("during D's loop");
    PseudoTerminalRun run(QUANTORAMICS_PROGRAM, OnLink());
    ASSERT_TRUE(run.started());
    LinkModel link(run, {});
    ASSERT_TRUE(link.RunUntil(kMenuText));
    ASSERT_TRUE(link.Type("d"));
    ASSERT_TRUE(link.RunUntil("\x1b[?25h"));  // the cursor of the line input
    const std::size_t mark = link.read().size();
    ASSERT_TRUE(link.Type("100000000000,1\r"));
    link.set_answer_byte_gap(kGap);
    link.RunFor(seconds(4));
    EXPECT_EQ(link.read().find("ABORTED", mark), std::string::npos) << "stopped by an answer";
    // Esc typed still stops it.
    ASSERT_TRUE(link.Type("\x1b"));
    EXPECT_TRUE(link.RunUntil("ABORTED", mark, seconds(2)));
  }
  {
    SCOPED_TRACE("at a prompt, 300 ms away");
    PseudoTerminalRun run(QUANTORAMICS_PROGRAM, OnLink());
    ASSERT_TRUE(run.started());
    LinkModel link(run, {.round_trip = milliseconds(300), .answer_byte_gap = kGap});
    ASSERT_TRUE(link.RunUntil(kMenuText));
    ASSERT_TRUE(link.Type("d"));  // before the first answers come
    link.RunFor(seconds(1));
    const std::size_t mark = link.read().size();
    ASSERT_TRUE(link.Type("12,8\r"));
    EXPECT_TRUE(link.RunUntilShown("The greatest common divisor of", seconds(3)));
    EXPECT_EQ(link.read().find("Redo", mark), std::string::npos);
    EXPECT_EQ(link.read().find("0n", mark), std::string::npos) << "an answer typed in";
  }
}

// At 1200 B/s one answer lost: the frames wait for it until it is given up,
// the next frame asks again, and from the answers that come the bands are
// paced again, so that a key shows the menu behind at most about one frame.
TEST(StatusAnswersTest, AfterALostAnswerTheFramesArePacedAgain) {
  PseudoTerminalRun run(QUANTORAMICS_PROGRAM, OnLink());
  ASSERT_TRUE(run.started());
  LinkModel link(run, {.bytes_per_second = 1200});
  StartTheBands(link);
  link.RunFor(seconds(2));
  link.LoseNextAnswer();
  link.RunFor(seconds(6));
  const std::size_t at_the_key = link.read().size();
  ASSERT_TRUE(link.Type("x"));
  ASSERT_TRUE(link.RunUntilShown(kMenuText, seconds(20)));
  // The menu itself is under 1.5 kB on this terminal; a frame of the bands
  // well under 1 kB.
  EXPECT_LE(link.read().size() - at_the_key, 2500u) << "frames queued ahead of the menu";
}

// A stop while an answer is overdue: the answer may have gone to whoever
// had the terminal, so the frames after the stop do not wait for it.
TEST(StatusAnswersTest, AfterAStopTheFramesWaitForNoAnswerAskedBeforeIt) {
  if (!HasProcessStates()) GTEST_SKIP() << "needs /proc to see that the program is stopped";
  PseudoTerminalRun run(QUANTORAMICS_PROGRAM, OnLink(TerminalSessionKind::kForegroundJob));
  ASSERT_TRUE(run.started());
  LinkModel link(run, {});
  StartTheBands(link);
  link.RunFor(seconds(1));
  link.set_answers(false);
  link.RunFor(milliseconds(1300));  // a request goes unanswered
  kill(run.pid(), SIGTSTP);
  ASSERT_TRUE(RunUntilStopped(run, link, true));
  link.set_answers(true);
  kill(run.pid(), SIGCONT);
  ASSERT_TRUE(RunUntilStopped(run, link, false));
  const int before = link.reads();
  link.RunFor(seconds(1));
  EXPECT_GE(link.reads() - before, 10) << "frames held for an answer lost in the stop";
}

}  // namespace

}  // namespace quantoramics
