// Keys typed ahead of a computation, as a paste, a script or a fast typist
// over a slow link sends them: the Enter that starts the divisor loop and the
// Esc that stops it arrive in one read. The lone Esc at the end of that read
// must stop the loop at its first poll, before it prints a single dot,
// although the terminal host would wait for the rest of a sequence after it.
#include <gtest/gtest.h>

#include <string>

#include "support/pseudo_terminal.h"

namespace quantoramics {

namespace {

constexpr char kCursorShown[] = "\x1b[?25h";

TEST(TypedAheadTest, EscInTheSameReadAsEnterStopsTheLoopBeforeItsFirstDot) {
  const struct {
    const char* name;
    const char* line;  // the pair, Enter and Esc, sent in one write
    // Dots that are no steps' dots but the periods of the warnings printed
    // before the loop starts: each stands alone, so a step's dot shows as
    // "..", or as any dot at all where no warning is printed.
    bool warnings;
  } cases[] = {
      // Few steps and no warning: a missed Esc lets the loop run to its
      // result at once.
      {"a loop of 1999 steps", "1999,1\r\x1b", false},
      // Warnings held on view first, then a loop that would run for hours.
      {"an endless loop after its warnings", "100000000000,1\r\x1b", true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    PseudoTerminalRun program(QUANTORAMICS_PROGRAM, PseudoTerminalOptions{});
    ASSERT_TRUE(program.started());
    ASSERT_TRUE(program.ReadUntil("Hit letter of choice"));
    // A first, short loop leaves the console counting polls between two
    // collections of keys; the next loop must still ask at its first poll.
    // (Frames send only the cells that changed, so a prompt is known by the
    // cursor, which shows only while a line is typed.)
    std::size_t mark = program.written();
    ASSERT_TRUE(program.Send("d"));
    ASSERT_TRUE(program.ReadUntil(kCursorShown, mark));
    ASSERT_TRUE(program.Send("12,8\r"));
    ASSERT_TRUE(program.ReadUntil("key.", mark));
    mark = program.written();
    ASSERT_TRUE(program.Send(" "));
    ASSERT_TRUE(program.Send("d"));
    ASSERT_TRUE(program.ReadUntil(kCursorShown, mark));
    mark = program.written();
    ASSERT_TRUE(program.Send(c.line));
    ASSERT_TRUE(program.ReadUntil("ABORTED", mark)) << "the loop was not stopped";
    const std::string shown =
        program.output().substr(mark, program.output().find("ABORTED", mark) - mark);
    if (c.warnings) {
      EXPECT_TRUE(program.ReadUntil("RIDICULOUS", mark));
      EXPECT_EQ(shown.find(".."), std::string::npos) << "the loop printed dots";
    } else {
      EXPECT_EQ(shown.find('.'), std::string::npos) << "the loop printed dots";
    }
  }
}

}  // namespace

}  // namespace quantoramics
