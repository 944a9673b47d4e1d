// The built program on pseudo-terminals of different types, as TERM names
// them: what it sends to each.
#include <sys/wait.h>
#include <termios.h>

#include <gtest/gtest.h>

#include <cstring>
#include <regex>
#include <string>

#include "support/pseudo_terminal.h"

namespace quantoramics {

namespace {

PseudoTerminalOptions OnTerminal(const char* term) {
  PseudoTerminalOptions options;
  options.environment = {{"TERM", term}, {"LC_ALL", "C.UTF-8"}};
  return options;
}

TEST(TerminalTypesTest, RefusesATerminalThatCannotShowAFullScreen) {
  PseudoTerminalRun run(QUANTORAMICS_PROGRAM, OnTerminal("dumb"));
  ASSERT_TRUE(run.started());
  termios before{};
  tcgetattr(run.controller(), &before);
  const std::optional<int> status = run.WaitForEnd();
  ASSERT_TRUE(status.has_value()) << "still running";
  EXPECT_TRUE(WIFEXITED(*status) && WEXITSTATUS(*status) == 1);
  // Standard error is the terminal too; it shows newlines as CR LF.
  EXPECT_EQ(run.output(),
            "quantoramics: the terminal 'dumb' cannot show a full screen\r\n"
            "Run it in a terminal that can (such as xterm, tmux or the Linux console), with "
            "TERM set to that terminal's type.\r\n");
  EXPECT_EQ(run.output().find('\x1b'), std::string::npos) << "an escape byte was written";
  termios after{};
  tcgetattr(run.controller(), &after);
  EXPECT_EQ(std::memcmp(&before, &after, sizeof before), 0) << "terminal mode changed";
}

}  // namespace

}  // namespace quantoramics
