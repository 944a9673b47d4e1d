#include "console/terminal/terminal_traits.h"

#include <stdlib.h>

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "support/terminfo_folder.h"

namespace quantoramics {

namespace {

// Terminal types that the system's terminfo has none like: each lacks one
// of the abilities the program looks for.
constexpr char kTestEntries[] =
    "qt-nocup|clears but cannot address the cursor,\n"
    "\tclear=\\E[H\\E[J, cols#80, lines#25,\n"
    "qt-noclear|addresses the cursor but cannot clear,\n"
    "\tcup=\\E[%i%p1%d;%p2%dH, cols#80, lines#25,\n"
    "qt-nosetab|eight foreground colours only,\n"
    "\tcolors#8, setaf=\\E[3%p1%dm, rev=\\E[7m,\n"
    "\tclear=\\E[H\\E[J, cup=\\E[%i%p1%d;%p2%dH,\n"
    "qt-4colours|four colours,\n"
    "\tcolors#4, setaf=\\E[3%p1%dm, setab=\\E[4%p1%dm, rev=\\E[7m,\n"
    "\tclear=\\E[H\\E[J, cup=\\E[%i%p1%d;%p2%dH,\n"
    "qt-plain|no colours and no reverse video,\n"
    "\tclear=\\E[H\\E[J, cup=\\E[%i%p1%d;%p2%dH,\n"
    "qt-empty-cursor|empty strings to hide and show the cursor,\n"
    "\tcivis=, cnorm=, use=xterm-256color,\n"
    "qt-civis-only|a string to hide the cursor, none to show it,\n"
    "\tcivis=\\E[?1c, cnorm@, use=xterm-256color,\n"
    "qt-own-cursor|a pair of its own to hide and show the cursor,\n"
    "\tcivis=\\E[?1c, cnorm=\\E[?0c, use=xterm-256color,\n";

// Compiles kTestEntries into a terminfo folder of its own and names it in
// TERMINFO, which is searched before the system's entries.
class TerminalTraitsTest : public testing::Test {
 protected:
  void SetUp() override { setenv("TERMINFO", terminfo_.path().c_str(), 1); }
  void TearDown() override { unsetenv("TERMINFO"); }

  const TerminfoFolder terminfo_{kTestEntries};
};

TEST_F(TerminalTraitsTest, ReadsAbilitiesFromTheEntryOfTerm) {
  struct Case {
    std::optional<const char*> term;  // nothing: TERM not set
    bool full_screen;
    bool colours;
    bool reverse_video;
  };
  const Case cases[] = {
      {"dumb", false, false, false},
      {"qt-nocup", false, false, false},
      {"qt-noclear", false, false, false},
      {"vt100", true, false, true},
      {"xterm-mono", true, false, true},
      {"qt-plain", true, false, false},
      {"qt-nosetab", true, false, true},
      {"qt-4colours", true, false, true},
      {"ansi", true, true, true},
      {"xterm-256color", true, true, true},
      // Unknown to terminfo, or no TERM at all: the ANSI fallback.
      {"no-such-terminal", true, true, true},
      {std::nullopt, true, true, true},
  };
  ASSERT_TRUE(terminfo_.compiled()) << "tic could not compile the test entries";
  for (const Case& c : cases) {
    const std::string name = c.term ? *c.term : "(unset)";
    SCOPED_TRACE(name);
    if (c.term) {
      setenv("TERM", *c.term, 1);
    } else {
      unsetenv("TERM");
    }
    const TerminalTraits traits = QueryTerminalTraits();
    EXPECT_EQ(traits.name, c.term ? *c.term : "");
    EXPECT_EQ(traits.full_screen, c.full_screen);
    EXPECT_EQ(traits.ansi.colours, c.colours);
    EXPECT_EQ(traits.ansi.reverse_video, c.reverse_video);
  }
}

// The frames hide the cursor with the fixed sequence, so the end always
// shows it with the fixed one; the entry's own string hides it only where
// the entry has one to show it again, which the end then sends too.
TEST_F(TerminalTraitsTest, HidesTheCursorOnlyWithAStringWhoseCounterpartTheEndSends) {
  const struct {
    const char* term;
    std::string hide;      // in `enter`
    std::string show;      // in `leave`
    std::string not_sent;  // in neither (empty: no such string)
  } cases[] = {
      {"xterm-256color", "\x1b[?25l", "\x1b[?25h\x1b[?12l\x1b[?25h", ""},
      {"qt-empty-cursor", "\x1b[?25l", "\x1b[?25h", ""},
      {"qt-civis-only", "\x1b[?25l", "\x1b[?25h", "\x1b[?1c"},
      {"qt-own-cursor", "\x1b[?1c", "\x1b[?25h\x1b[?0c", ""},
      {"no-such-terminal", "\x1b[?25l", "\x1b[?25h", ""},
  };
  ASSERT_TRUE(terminfo_.compiled()) << "tic could not compile the test entries";
  for (const auto& c : cases) {
    SCOPED_TRACE(c.term);
    setenv("TERM", c.term, 1);
    const TerminalTraits traits = QueryTerminalTraits();
    EXPECT_NE(traits.enter.find(c.hide), std::string::npos) << traits.enter;
    EXPECT_NE(traits.leave.find(c.show), std::string::npos) << traits.leave;
    if (!c.not_sent.empty()) {
      EXPECT_EQ((traits.enter + traits.leave).find(c.not_sent), std::string::npos);
    }
  }
}

}  // namespace

}  // namespace quantoramics
