// Tests of the text console: colours, clearing, cursor, output, scrolling and keys.
#include "console/text_console.h"

#include <gtest/gtest.h>

#include <string>

#include "support/scripted_host.h"
#include "arithmetic/error_code.h"
#include "support/screen_rows.h"
#include "support/raised_code.h"
#include "support/key_report.h"

namespace quantoramics {

namespace {

// Drives a TextConsole over a ScriptedHost and compares the cells, cursor, attribute, bells and
// keys that result. The fixture gives each test a fresh console, so tests that set nothing first
// rely on its starting state: cursor at row 1, column 1, light grey on black, no keys. Rows and
// columns count from 1, and cursor column 81 means a full row whose wrap is still to come. The
// dot-step test runs two consoles on equal scripts, one through RunDotSteps and one through plain
// calls, and compares them.
class TextConsoleTest : public ::testing::Test {
 protected:
  // Declared before the console, which is constructed from it: members are initialised in this
  // order and destroyed in reverse.
  ScriptedHost host_;
  TextConsole console_{host_};

  void ExpectCursor(int row, int column) {
    EXPECT_EQ(console_.cursor_row(), row);
    EXPECT_EQ(console_.cursor_column(), column);
  }
  // A plain function pointer takes only lambdas without captures, so the console is handed in as
  // the argument.
  void ExpectRaises(ErrorCode code, void (*operation)(TextConsole&)) {
    EXPECT_EQ(RaisedCode([&] { operation(console_); }), code);
  }
};

TEST_F(TextConsoleTest, EightyCharacterLineFillsTheRowWithoutAnEmptyRowAfter) {
  console_.PrintLine(std::string(80, 'x'));
  // The 80 characters leave the cursor at column 81, and the line end uses up that pending wrap:
  // row 2, not row 3.
  ExpectCursor(2, 1);
  console_.PrintText("y");
  EXPECT_EQ(RowText(console_, 1), std::string(80, 'x'));
  EXPECT_EQ(RowText(console_, 2), "y");
}

TEST_F(TextConsoleTest, FitRuleMovesAnItemThatDoesNotFitToTheNextRow) {
  console_.MoveCursor(1, 79);
  console_.PrintText("abc");  // 3 > 81 - 79
  EXPECT_EQ(RowText(console_, 1), "");
  EXPECT_EQ(RowText(console_, 2), "abc");
  console_.MoveCursor(5, 79);
  console_.PrintText("ab");  // fits exactly
  EXPECT_EQ(RowText(console_, 5), std::string(78, ' ') + "ab");
  ExpectCursor(5, 81);
}

// 100 characters fit on no row, so the fit rule cannot help: 80 go on row 1 and 20 on row 2.
TEST_F(TextConsoleTest, LongTextFromColumnOneWrapsItsRest) {
  const std::string text = std::string(80, 'a') + std::string(20, 'b');
  console_.PrintText(text);
  EXPECT_EQ(RowText(console_, 1), std::string(80, 'a'));
  EXPECT_EQ(RowText(console_, 2), std::string(20, 'b'));
  ExpectCursor(2, 21);
}

TEST_F(TextConsoleTest, NumberItemIncludesItsTrailingBlankForTheFitRule) {
  console_.MoveCursor(1, 78);
  console_.PrintNumber(123);  // " 123 " has 5 characters
  EXPECT_EQ(RowText(console_, 2), " 123");
  // RowText leaves out the trailing blank, so only the cursor shows it was written: five
  // characters from column 1 end at column 6.
  ExpectCursor(2, 6);
  console_.PrintNumberLine(-0.05);
  EXPECT_EQ(RowText(console_, 2), " 123 -.05");
  ExpectCursor(3, 1);
}

TEST_F(TextConsoleTest, LineEndOnRow24ScrollsRowsOneTo24AndKeepsRow25) {
  console_.MoveCursor(25, 1);
  console_.PrintText("bottom");
  for (int row = 1; row <= 24; ++row) {
    console_.MoveCursor(row, 1);
    console_.PrintText("row " + std::to_string(row));
  }
  console_.LineEnd();
  EXPECT_EQ(RowText(console_, 1), "row 2");
  EXPECT_EQ(RowText(console_, 23), "row 24");
  EXPECT_EQ(RowText(console_, 24), "");
  EXPECT_EQ(RowText(console_, 25), "bottom");
  ExpectCursor(24, 1);
}

TEST_F(TextConsoleTest, WritingPastColumn80OfRow25ScrollsAndContinuesOnRow24) {
  console_.MoveCursor(1, 1);
  console_.PrintText("top");
  console_.MoveCursor(2, 1);
  console_.PrintText("second");
  console_.MoveCursor(25, 1);
  console_.PrintText(std::string(80, 'z'));
  // The 80 characters only filled row 25. This one forces the wrap: rows 1 to 24 move up, row 25
  // stays, and the character lands on row 24.
  console_.PrintText("!");
  EXPECT_EQ(RowText(console_, 1), "second");
  EXPECT_EQ(RowText(console_, 24), "!");
  EXPECT_EQ(RowText(console_, 25), std::string(80, 'z'));
  ExpectCursor(24, 2);
}

TEST_F(TextConsoleTest, ClearScreenUsesTheCurrentBackground) {
  console_.SetBackground(4);
  console_.ClearScreen();
  for (int row = 1; row <= 25; ++row) {
    EXPECT_EQ(console_.screen().At(row, 1).attribute, kLightGreyOnRed) << row;
    EXPECT_EQ(console_.screen().At(row, 80).attribute, kLightGreyOnRed) << row;
  }
  ExpectCursor(1, 1);
}

TEST_F(TextConsoleTest, ColourAttributeTakesBlinkFromForegroundAndBackgroundModuloEight) {
  // 17 is 16 for blinking plus 1 for blue.
  console_.SetColour(17, 12);  // blue blinking; background 12 is taken as 4, red
  EXPECT_EQ(console_.attribute(), ColourAttribute(PcColour::kRed, PcColour::kBlue, true));
  // The missing background keeps red, while foreground 7, below 16, also ends the blinking.
  console_.SetColour(7, std::nullopt);
  EXPECT_EQ(console_.attribute(), kLightGreyOnRed);
}

TEST_F(TextConsoleTest, OutOfRangeArgumentsRaiseIllegalFunctionCall) {
  // Away from the starting position, so that a refused MoveCursor that still moved the cursor
  // would show below.
  console_.MoveCursor(3, 4);
  ExpectRaises(ErrorCode::kIllegalFunctionCall, [](TextConsole& c) { c.MoveCursor(26, 1); });
  ExpectRaises(ErrorCode::kIllegalFunctionCall, [](TextConsole& c) { c.MoveCursor(0, 1); });
  ExpectRaises(ErrorCode::kIllegalFunctionCall, [](TextConsole& c) { c.MoveCursor(1, 81); });
  ExpectRaises(ErrorCode::kIllegalFunctionCall, [](TextConsole& c) { c.SetColour(32, 0); });
  // Backgrounds are reduced modulo 8 only within their range: 12 is accepted, 16 is refused.
  ExpectRaises(ErrorCode::kIllegalFunctionCall, [](TextConsole& c) { c.SetColour(7, 16); });
  ExpectRaises(ErrorCode::kIllegalFunctionCall,
               [](TextConsole& c) { c.SetColour(std::nullopt, std::nullopt); });
  ExpectCursor(3, 4);
  EXPECT_EQ(console_.attribute(), kLightGreyOnBlack);
}

TEST_F(TextConsoleTest, BeepRingsTheBellWithoutTouchingTheScreen) {
  console_.PrintText("ab");
  console_.Beep();
  EXPECT_EQ(host_.bells(), 1);
  EXPECT_EQ(RowText(console_, 1), "ab");
  ExpectCursor(1, 3);
}

TEST_F(TextConsoleTest, KeysAreReportedOldestFirst) {
  EXPECT_TRUE(console_.PollKey().empty());
  host_.Type("a").Press(Key::Extended(scan::kF1)).Type("\x03");
  const KeyText a = console_.PollKey();
  EXPECT_EQ(KeyReport(a), "a");
  const KeyText f1 = console_.WaitForKey();
  // The length is given because the report of an extended key starts with a zero character, which
  // would otherwise end the string.
  EXPECT_EQ(KeyReport(f1), std::string("\0\x3b", 2));
  // Asking does not take the key: the next poll still returns it.
  EXPECT_TRUE(console_.KeyWaiting());
  EXPECT_EQ(KeyReport(console_.PollKey()), "\x03");
  EXPECT_TRUE(console_.PollKey().empty());
}

// RunDotSteps against the plain steps it stands for (PollKey, a dot, the
// step), with a step that finishes after `steps` calls: the same cells,
// colours, cursor, keys left and polls to the next collection, on hosts that
// collect at every poll and that let thousands go by.
TEST(DotStepsTest, SameAsPlainSteps) {
  struct Case {
    const char* name;
    long steps;
    int row, column;   // the cursor before the run
    const char* keys;  // typed while the steps run, after one collection
  };
  // 11 dots from column 70 end exactly on column 80, leaving the cursor at 81. The runs with keys
  // take 9000 steps, more than the longest gap of 5000 polls, so the keys arrive while steps
  // remain.
  const Case cases[] = {
      {"one step", 1, 1, 1, ""},
      {"to the end of the row", 11, 3, 70, ""},
      {"from column 81", 5, 3, 81, ""},
      {"thousands of row ends and scrolls", 20000, 20, 33, ""},
      {"from row 25", 500, 25, 80, ""},
      {"keys dropped one per step", 9000, 10, 1, "abc"},
      {"Esc stops before its dot", 9000, 10, 1, "ab\x1b"},
  };
  for (const Case& c : cases) {
    for (int polls : {1, 3, 2048, 5000}) {
      SCOPED_TRACE(std::string(c.name) + ", " + std::to_string(polls) + " polls per collection");
      ScriptedHost host, plain_host;
      for (ScriptedHost* each : {&host, &plain_host}) {
        // The z comes in a later collection than the case's keys, so a run that ends before it
        // leaves a key whose arrival can be timed.
        each->CollectEvery(polls).Idle(1).Type(c.keys).Idle(1).Type("z");
      }
      TextConsole console(host), plain(plain_host);
      for (TextConsole* each : {&console, &plain}) {
        each->SetBackground(3);
        // MoveCursor refuses column 81, so that position is reached by printing one character at
        // column 80.
        each->MoveCursor(c.row, c.column == 81 ? 80 : c.column);
        if (c.column == 81) each->PrintText("x");
      }

      // The count lives in the step itself: the run must hand back the
      // state of its last call. Every seventh step is not a common one, and
      // neither is the last.
      struct CountedStep {
        long steps;
        long calls = 0;
        // A refusal must leave the count alone, because TakeOtherStep then does that same step.
        // With 11 steps, steps 7 and 11 are refused here; with one step, the first is.
        bool TakeCommonStep() {
          if ((calls + 1) % 7 == 0 || calls + 1 == steps) return false;
          ++calls;
          return true;
        }
        // True only for the last step, which ends the run.
        bool TakeOtherStep() { return ++calls == steps; }
      } step{c.steps};
      const TextConsole::DotStepsEnd end = console.RunDotSteps(step);
      long plain_calls = 0;
      TextConsole::DotStepsEnd plain_end = TextConsole::DotStepsEnd::kStepFinished;
      // The poll comes before the dot, so Esc ends the run with neither a dot nor a counted step,
      // while any other key is dropped and its step goes on.
      for (;;) {
        const KeyText key = plain.PollKey();
        if (!key.empty() && key.first() == code::kEsc) {
          plain_end = TextConsole::DotStepsEnd::kEsc;
          break;
        }
        plain.PrintText(".");
        if (++plain_calls == c.steps) break;
      }

      // Checks the plain run itself, since two runs that both missed Esc would agree with each
      // other.
      EXPECT_EQ(plain_end == TextConsole::DotStepsEnd::kEsc,
                std::string(c.keys).find('\x1b') != std::string::npos);
      EXPECT_EQ(end, plain_end);
      EXPECT_EQ(step.calls, plain_calls);
      EXPECT_EQ(console.cursor_row(), plain.cursor_row());
      EXPECT_EQ(console.cursor_column(), plain.cursor_column());
      bool same_cells = true;
      for (int row = 1; row <= kRows; ++row) {
        same_cells = same_cells && console.screen().Row(row) == plain.screen().Row(row);
      }
      EXPECT_TRUE(same_cells);
      // Long enough to span two collections, so a poll counter left one off shows as the z
      // arriving a poll early or late.
      for (int poll = 0; poll < 2 * polls + 2; ++poll) {
        ASSERT_EQ(KeyReport(console.PollKey()), KeyReport(plain.PollKey())) << "poll " << poll;
      }
    }
  }
}

// A cell outside the screen is a fault of the caller: builds with
// assertions (debug and sanitizer builds) stop at it, where an overrun
// inside the one array of cells would go unseen.
TEST(ScreenDeathTest, CellsOutsideTheScreenAreAsserted) {
#ifdef NDEBUG
  // With NDEBUG defined, assert expands to nothing and the calls below would not stop the program.
  GTEST_SKIP() << "assertions are off in this build";
#else
  Screen screen;
  // Each statement runs in a child process, so the test outlives it and tries the next. The values
  // lie one outside rows 1 to 25 and columns 1 to 80; column 81 is a valid cursor position but has
  // no cell.
  EXPECT_DEATH(screen.At(0, 1), "");
  EXPECT_DEATH(screen.At(26, 1), "");
  EXPECT_DEATH(screen.At(1, 0), "");
  EXPECT_DEATH(screen.At(1, 81), "");
  EXPECT_DEATH(screen.Row(0), "");
  EXPECT_DEATH(screen.Row(26), "");
#endif
}

}  // namespace

}  // namespace quantoramics
