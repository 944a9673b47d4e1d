// The built program on terminals whose terminfo entries, compiled with tic,
// are out of the ordinary: a string of 300 bytes, or no pair of strings to
// hide and show the cursor. After a normal exit and after a signal alike,
// the strings that switch the display back are sent whole, and whatever hid
// the cursor, its counterpart shows it again.
#include <signal.h>
#include <sys/wait.h>

#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <string>

#include "support/pseudo_terminal.h"
#include "support/terminfo_folder.h"

namespace quantoramics {

namespace {

// The fixed sequences that hide and show the cursor.
constexpr char kHideCursor[] = "\x1b[?25l";
constexpr char kShowCursor[] = "\x1b[?25h";

// The two ways a run ends.
struct Ending {
  const char* name;
  int signal_number;  // 0: ended with G and a key
};
constexpr Ending kEndings[] = {{"normal exit", 0}, {"SIGTERM", SIGTERM}};

// Runs the program on the terminal type `term` of `terminfo` up to its menu
// and ends it as `ending` says; its output, once it ended as it should.
std::optional<std::string> RunAndEnd(const TerminfoFolder& terminfo, const char* term,
                                     const Ending& ending) {
  PseudoTerminalOptions options;
  options.environment = {{"TERM", term}, {"TERMINFO", terminfo.path()}, {"LC_ALL", "C.UTF-8"}};
  PseudoTerminalRun run(QUANTORAMICS_PROGRAM, options);
  if (!run.started() || !run.ReadUntil("Hit letter of choice")) {
    ADD_FAILURE() << "no menu";
    return std::nullopt;
  }
  if (ending.signal_number == 0) {
    run.Send("g");
    run.ReadFor(std::chrono::milliseconds(300));
    run.Send("x");
  } else {
    kill(run.pid(), ending.signal_number);
  }
  const std::optional<int> status = run.WaitForEnd();
  const bool ended_so =
      status && (ending.signal_number == 0
                     ? WIFEXITED(*status) && WEXITSTATUS(*status) == 0
                     : WIFSIGNALED(*status) && WTERMSIG(*status) == ending.signal_number);
  if (!ended_so) {
    ADD_FAILURE() << "did not end so; wait status " << status.value_or(-1);
    return std::nullopt;
  }
  return run.output();
}

constexpr char kLongEntryName[] = "quantoramics-long-strings";

// Auto-wrap switched on 60 times over: 300 bytes that do no harm.
std::string LongAutoWrapOn() {
  std::string text;
  for (int i = 0; i < 60; ++i) text += "\x1b[?7h";
  return text;
}

// The entry with the long string, as terminfo source.
std::string LongEntrySource() {
  std::string smam;
  for (int i = 0; i < 60; ++i) smam += "\\E[?7h";
  return std::string(kLongEntryName) + "|screen with a long auto-wrap string,\n\tsmam=" + smam +
         ",\n\tuse=screen-256color,\n";
}

TEST(LongTerminfoTest, StringsOfAnyLengthAreSentWhole) {
  const TerminfoFolder terminfo(LongEntrySource());
  if (!terminfo.compiled()) GTEST_SKIP() << "tic is not installed or failed";
  for (const Ending& ending : kEndings) {
    SCOPED_TRACE(ending.name);
    const std::optional<std::string> output = RunAndEnd(terminfo, kLongEntryName, ending);
    if (!output) continue;
    // The whole string, then the cursor shown and the alternate screen left.
    const std::size_t wrap = output->rfind(LongAutoWrapOn());
    ASSERT_NE(wrap, std::string::npos) << "the 300-byte string was cut";
    EXPECT_NE(output->find(kShowCursor, wrap), std::string::npos) << "no cursor shown after it";
    EXPECT_NE(output->find("\x1b[?1049l", wrap), std::string::npos) << "alternate screen kept";
  }
}

constexpr char kCursorEntries[] =
    "qt-empty-cursor|screen with empty strings for the cursor,\n"
    "\tcivis=, cnorm=, use=screen-256color,\n"
    "qt-no-cnorm|screen that hides the cursor its own way and cannot show it,\n"
    "\tcivis=\\E[?1c, cnorm@, use=screen-256color,\n";
// qt-no-cnorm's way of hiding the cursor, which nothing would undo.
constexpr char kUnpairedHide[] = "\x1b[?1c";

TEST(CursorStringsTest, TheCursorHiddenIsShownByItsCounterpartAtTheEnd) {
  const TerminfoFolder terminfo(kCursorEntries);
  if (!terminfo.compiled()) GTEST_SKIP() << "tic is not installed or failed";
  for (const char* term : {"qt-empty-cursor", "qt-no-cnorm"}) {
    for (const Ending& ending : kEndings) {
      SCOPED_TRACE(std::string(term) + ", " + ending.name);
      const std::optional<std::string> output = RunAndEnd(terminfo, term, ending);
      if (!output) continue;
      const std::size_t hidden = output->rfind(kHideCursor);
      ASSERT_NE(hidden, std::string::npos) << "the cursor was never hidden";
      EXPECT_NE(output->find(kShowCursor, hidden), std::string::npos) << "left hidden";
      EXPECT_EQ(output->find(kUnpairedHide), std::string::npos) << "hidden with no way back";
    }
  }
}

}  // namespace

}  // namespace quantoramics
