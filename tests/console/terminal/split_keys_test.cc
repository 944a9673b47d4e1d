// Keys whose bytes reach the program in two reads, as over a slow link: the
// terminal host still decodes them as the keys they are, although it takes
// a lone Esc for the Esc key sooner than it gives up on a sequence under way.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>

#include "support/pseudo_terminal.h"

namespace quantoramics {

namespace {

using Clock = std::chrono::steady_clock;
using std::chrono::milliseconds;

struct Split {
  const char* name;
  const char* first;  // the first read's bytes
  const char* rest;   // the second read's bytes
  milliseconds gap;   // the pause between the two
  milliseconds most;  // a longer pause than this proves nothing: try again
};

// At E's question, types "4", the split key and "8,6" with Enter. Cursor
// Left (or Ctrl+Left) puts the "8" over the "4", so the multiple of 8 and 6
// follows; taken for Esc and characters, the line is "[D8,6" or the like,
// which is asked again. (E clears the screen, so every text it and the menu
// after it write is new on the terminal and sent whole.) Gives whether the key was taken right, and sets
// `pause` to the pause that was really made between the two writes.
bool TypedSplitKeyDecodes(PseudoTerminalRun& program, const Split& split, milliseconds& pause) {
  std::size_t mark = program.written();
  EXPECT_TRUE(program.Send("e"));
  EXPECT_TRUE(program.ReadUntil("integers", mark));
  EXPECT_TRUE(program.ReadUntil("?", mark));
  mark = program.written();
  EXPECT_TRUE(program.Send("4"));
  EXPECT_TRUE(program.ReadUntil("4", mark));
  EXPECT_TRUE(program.Send(split.first));
  const Clock::time_point first_written = Clock::now();
  std::this_thread::sleep_for(split.gap);
  pause = std::chrono::duration_cast<milliseconds>(Clock::now() - first_written);
  EXPECT_TRUE(program.Send(split.rest));
  mark = program.written();
  EXPECT_TRUE(program.Send("8,6\r"));
  const bool decoded = program.ReadUntil("multiple", mark, milliseconds(2000));
  if (!decoded) {
    // Asked again: answer, so that the next try starts from the menu.
    EXPECT_TRUE(program.Send("8,6\r"));
    EXPECT_TRUE(program.ReadUntil("multiple", mark));
  }
  mark = program.written();
  EXPECT_TRUE(program.Send(" "));
  EXPECT_TRUE(program.ReadUntil("choice", mark));
  return decoded;
}

TEST(SplitKeysTest, KeysSplitOverTwoReadsStillDecode) {
  const Split splits[] = {
      {"Left split after its Esc", "\x1b", "[D", milliseconds(2), milliseconds(8)},
      {"Left split after Esc [", "\x1b[", "D", milliseconds(15), milliseconds(22)},
      {"application-mode Left split after Esc O", "\x1bO", "D", milliseconds(15),
       milliseconds(22)},
      {"Ctrl+Left split inside its parameters", "\x1b[1;5", "D", milliseconds(15),
       milliseconds(22)},
  };
  PseudoTerminalRun program(QUANTORAMICS_PROGRAM, PseudoTerminalOptions{});
  ASSERT_TRUE(program.started());
  ASSERT_TRUE(program.ReadUntil("Hit letter of choice"));
  for (const Split& split : splits) {
    SCOPED_TRACE(split.name);
    // A busy machine may pause the test longer than asked; such a try
    // shows nothing, so it is made again.
    bool tried = false;
    for (int attempt = 0; attempt < 5 && !tried; ++attempt) {
      milliseconds pause{};
      const bool decoded = TypedSplitKeyDecodes(program, split, pause);
      if (pause > split.most) continue;
      tried = true;
      EXPECT_TRUE(decoded) << "taken for Esc and characters after a pause of "
                           << pause.count() << " ms";
    }
    if (!tried) ADD_FAILURE() << "the machine never made a pause short enough";
  }
}

}  // namespace

}  // namespace quantoramics
