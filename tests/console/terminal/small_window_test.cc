// The built program started in windows too small for its screen.
#include <gtest/gtest.h>

#include <string>

#include "support/pseudo_terminal.h"

namespace quantoramics {

namespace {

TEST(SmallWindowTest, ShowsTheWrappedNoticeUntilTheWindowGrows) {
  const struct {
    int columns;
    int rows;
    const char* notice;  // as sent: each row placed on its own
  } cases[] = {
      {40, 5, "\x1b[1;1HQuantoramics needs 80x25; this window is\x1b[2;1H40x5."},
      {20, 5, "\x1b[1;1HQuantoramics needs\x1b[2;1H80x25; this window\x1b[3;1His 20x5."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.columns) + "x" + std::to_string(c.rows));
    PseudoTerminalOptions options;
    options.columns = c.columns;
    options.rows = c.rows;
    options.session = TerminalSessionKind::kOrphanedGroup;  // gets SIGWINCH
    options.environment = {{"TERM", "xterm-256color"}, {"LC_ALL", "C.UTF-8"}};
    PseudoTerminalRun run(QUANTORAMICS_PROGRAM, options);
    ASSERT_TRUE(run.started());
    ASSERT_TRUE(run.ReadUntil(c.notice)) << run.output();
    EXPECT_EQ(run.output().find("Hit letter of choice"), std::string::npos);
    const std::size_t grown = run.output().size();
    run.Resize(80, 25);
    EXPECT_TRUE(run.ReadUntil("Hit letter of choice", grown)) << run.output().substr(grown);
  }
}

}  // namespace

}  // namespace quantoramics
