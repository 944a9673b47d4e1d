// The built program on pseudo-terminals of different types, as TERM names
// them: what it sends to each.
#include <sys/wait.h>
#include <termios.h>

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "support/pseudo_terminal.h"

namespace quantoramics {

namespace {

// Starts the built program on a pseudo-terminal for each TERM value under test and checks the raw
// bytes it sends. OnTerminal builds the options both tests start from. One test runs to the exit
// and expects a refusal that leaves the terminal mode alone; the other reads up to the menu's
// prompt and checks its text and attributes, using GraphicRenditions to pick the SGR parameters
// out of the output.
PseudoTerminalOptions OnTerminal(const char* term) {
  PseudoTerminalOptions options;
  options.environment = {{"TERM", term}, {"LC_ALL", "C.UTF-8"}};
  return options;
}

TEST(TerminalTypesTest, RefusesATerminalThatCannotShowAFullScreen) {
  PseudoTerminalRun run(QUANTORAMICS_PROGRAM, OnTerminal("dumb"));
  ASSERT_TRUE(run.started());
  // Both structs start zeroed because memcmp below compares whole structs, including whatever
  // tcgetattr does not fill in.
  termios before{};
  tcgetattr(run.controller(), &before);
  const std::optional<int> status = run.WaitForEnd();
  ASSERT_TRUE(status.has_value()) << "still running";
  EXPECT_TRUE(WIFEXITED(*status) && WEXITSTATUS(*status) == 1);
  // Standard error is the terminal too; it shows newlines as CR LF.
  EXPECT_EQ(run.output(),
            "quantoramics: the terminal 'dumb' cannot show a full screen\r\n"
            "Run it in a terminal that can, such as xterm, with TERM set to its type.\r\n");
  EXPECT_EQ(run.output().find('\x1b'), std::string::npos) << "an escape byte was written";
  termios after{};
  tcgetattr(run.controller(), &after);
  EXPECT_EQ(std::memcmp(&before, &after, sizeof before), 0) << "terminal mode changed";
}

// The parameters of every SGR sequence ("\x1b[...m") in `bytes`.
std::vector<std::string> GraphicRenditions(const std::string& bytes) {
  std::vector<std::string> found;
  for (std::size_t start = bytes.find("\x1b["); start != std::string::npos;
       start = bytes.find("\x1b[", start + 1)) {
    // The first byte that is neither digit nor semicolon ends the parameters, and only an 'm'
    // there makes it SGR. For "\x1b[0;7m" at offset 0, end is 5 and the three characters "0;7" are
    // kept; "\x1b[?25l" stops at '?' and is passed over, as is a sequence cut off at the end.
    const std::size_t end = bytes.find_first_not_of("0123456789;", start + 2);
    if (end != std::string::npos && bytes[end] == 'm') {
      found.push_back(bytes.substr(start + 2, end - start - 2));
    }
  }
  return found;
}

TEST(TerminalTypesTest, DrawsTheMenuWithoutColoursOnATerminalThatHasNone) {
  const struct {
    const char* term;
    bool colours;
  } cases[] = {{"vt100", false}, {"xterm-mono", false}, {"xterm-256color", true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.term);
    PseudoTerminalRun run(QUANTORAMICS_PROGRAM, OnTerminal(c.term));
    ASSERT_TRUE(run.started());
    ASSERT_TRUE(run.ReadUntil("Hit letter of choice")) << run.output();
    const std::string& bytes = run.output();
    for (const char* text : {"'Quantoramics' v 1.0", "A.  Lottery Odds figurer",
                             "H.  Do something funny with your screen"}) {
      EXPECT_NE(bytes.find(text), std::string::npos) << text;
    }
    // The title box is light grey on red, or reversed.
    const char* box = c.colours ? "\x1b[0;37;41m\xe2\x95\x94" : "\x1b[0;7m\xe2\x95\x94";
    EXPECT_NE(bytes.find(box), std::string::npos);
    if (!c.colours) {
      // Without this check the loop below would pass on output that holds no SGR sequence at all.
      EXPECT_FALSE(GraphicRenditions(bytes).empty());
      for (const std::string& rendition : GraphicRenditions(bytes)) {
        EXPECT_TRUE(rendition == "0" || rendition == "0;7") << "sent \\e[" << rendition << "m";
      }
    }
  }
}

}  // namespace

}  // namespace quantoramics
