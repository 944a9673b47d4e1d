// The built program on a terminal that stops reading for a while: whatever
// the program wrote meanwhile arrives whole once it reads again, also on a
// non-blocking terminal file, where a full terminal makes a write fail with
// EAGAIN. The menu drawn afterwards is right in every cell.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <string_view>
#include <thread>

#include "support/pseudo_terminal.h"
#include "support/terminal_screen_model.h"

namespace quantoramics {

namespace {

TEST(StalledTerminalTest, OutputWrittenWhileTheTerminalDidNotReadArrivesWhole) {
  const struct {
    const char* name;
    bool non_blocking;
  } cases[] = {
      {"non-blocking terminal", true},
      {"blocking terminal", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    PseudoTerminalOptions options;
    // Without erasing in the background colour every cell is written, so
    // the frames are large.
    options.environment = {{"TERM", "screen-256color"}, {"LC_ALL", "C.UTF-8"}};
    options.non_blocking = c.non_blocking;
    // Its controlling terminal, so that a change of size signals it.
    options.session = TerminalSessionKind::kOrphanedGroup;
    PseudoTerminalRun run(QUANTORAMICS_PROGRAM, options);
    ASSERT_TRUE(run.started());
    ASSERT_TRUE(run.ReadUntil("Hit letter of choice"));
    run.ReadFor(std::chrono::milliseconds(200));
    ScreenModel menu;
    menu.Feed(run.output());

    ASSERT_TRUE(StartBandsAndStopReading(run));
    run.Resize(80, 25);
    // Still not reading, a key ends the bands: the menu's frame goes to
    // the full terminal, and then the program waits for a key, with no
    // later frame to mend a frame that was lost.
    ASSERT_TRUE(run.Send("x"));
    std::this_thread::sleep_for(std::chrono::seconds(1));
    run.ReadFor(std::chrono::milliseconds(500));
    ScreenModel after;
    after.Feed(run.output());
    EXPECT_EQ(after.Differences(menu), 0) << "row 1: " << after.RowText(1) << "\nrow 17: "
                                          << after.RowText(17);
    EXPECT_FALSE(run.WaitForEnd(std::chrono::milliseconds(10)).has_value()) << "it ended";
  }
}

}  // namespace

}  // namespace quantoramics
