// The program on a pseudo-terminal whose other end is closed without a hangup
// signal: it must end, not wait on the dead terminal.
#include <signal.h>
#include <sys/wait.h>

#include <gtest/gtest.h>

#include <optional>

#include "support/pseudo_terminal.h"

namespace quantoramics {

namespace {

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
    PseudoTerminalRun program(QUANTORAMICS_PROGRAM, PseudoTerminalOptions{});
    ASSERT_TRUE(program.started());
    ASSERT_TRUE(program.ReadUntil("Hit letter of choice"));
    program.Type(c.keys);
    if (c.shown != nullptr) {
      ASSERT_TRUE(program.ReadUntil(c.shown));
    }
    program.CloseTerminal();
    const std::optional<int> status = program.WaitForEnd();
    ASSERT_TRUE(status.has_value()) << "still running after its terminal was closed";
    EXPECT_TRUE(WIFEXITED(*status) && WEXITSTATUS(*status) == 128 + SIGHUP);
  }
}

}  // namespace

}  // namespace quantoramics
