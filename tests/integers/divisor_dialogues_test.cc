/*
 * Runs the greatest common divisor and least common multiple dialogues on scripted keys and
 * compares the rows they leave. Both read a pair of numbers and then loop, looking for a key in
 * each step and printing a dot unless that key is Esc; Idle(n) in a script stands for n looks that
 * find nothing. Tests that start at the menu type "d" or "e" first and run the whole program,
 * while the others call the dialogue on an empty screen, so the same text stands on different rows
 * in the two kinds.
 */
#include "integers/divisor_dialogues.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/scripted_host.h"
#include "console/text_console.h"
#include "support/program_run.h"
#include "support/screen_rows.h"

namespace quantoramics {

namespace {

using Rows = std::vector<std::string>;

// Typed by a separate call rather than joined to other text: a hex escape takes in every hex digit
// that follows it, so a letter such as "e" right behind it would change the character.
constexpr char kEsc[] = "\x1b";

TEST(GreatestCommonDivisorDialogueTest, WritesBelowTheMenu) {
  ScriptedHost host;
  host.Type("d12,8\r");
  TextConsole console(host);
  RunWholeProgram(console);
  // The line end after "Hit a key." on row 24 has scrolled the screen once.
  EXPECT_EQ(RowTexts(console, 16, 24),
            (Rows{
                "      Hit letter of choice",
                "Input two non-negative integers to find the greatest common divisor",
                "? 12,8",
                "",
                ".....",
                "The greatest common divisor of  12  and  8  =  4",
                "",
                "Hit a key.",
                "",
            }))
      << ScreenDump(console);
}

// The number of dots depends on the order of the pair: 12,8 takes five steps and 8,12 six, though
// both give 4.
TEST(GreatestCommonDivisorDialogueTest, ResultRows) {
  struct {
    const char* line;
    Rows rows;  // from the row after the typed line
  } cases[] = {
      {"8,12", {"", "......", "The greatest common divisor of  8  and  12  =  4", "", "Hit a key."}},
      {"1,1", {"", "..", "The greatest common divisor of  1  and  1  =  1"}},
      // Rounded down before the check, and shown rounded.
      {"12.7,8.2", {"", ".....", "The greatest common divisor of  12  and  8  =  4"}},
  };
  for (const auto& c : cases) {
    ScriptedHost host;
    host.Type(c.line).Type("\r");
    TextConsole console(host);
    RunUntilScriptEnds(console, GreatestCommonDivisorDialogue);
    // The dialogue starts at the top here, with the typed line on row 2, so five expected rows are
    // rows 3 to 7.
    EXPECT_EQ(RowTexts(console, 3, 2 + static_cast<int>(c.rows.size())), c.rows)
        << c.line << "\n" << ScreenDump(console);
  }
}

TEST(GreatestCommonDivisorDialogueTest, RefusesNumbersNotAboveZero) {
  ScriptedHost host;
  // 0.5,5 is refused because 0.5 is rounded down to 0 before the check. After a refusal only the
  // "? " comes again, not the heading.
  host.Type("0,5\r0.5,5\r-3,5\r0.5,0.25\r12,8\r");
  TextConsole console(host);
  RunUntilScriptEnds(console, GreatestCommonDivisorDialogue);
  EXPECT_EQ(RowTexts(console, 1, 13),
            (Rows{
                "Input two non-negative integers to find the greatest common divisor",
                "? 0,5",
                "Positive integers only please.",
                "? 0.5,5",
                "Positive integers only please.",
                "? -3,5",
                "Positive integers only please.",
                "? 0.5,0.25",
                "Positive integers only please.",
                "? 12,8",
                "",
                ".....",
                "The greatest common divisor of  12  and  8  =  4",
            }))
      << ScreenDump(console);
}

TEST(GreatestCommonDivisorDialogueTest, EscInTheFirstStep) {
  ScriptedHost host;
  // Esc is already waiting when the loop makes its first look, so the row for the dots stays empty
  // above "ABORTED".
  host.Type("12,8\r").Type(kEsc);
  TextConsole console(host);
  RunUntilScriptEnds(console, GreatestCommonDivisorDialogue);
  EXPECT_EQ(RowTexts(console, 2, 7), (Rows{"? 12,8", "", "", "ABORTED", "Hit a key.", ""}))
      << ScreenDump(console);
}

TEST(GreatestCommonDivisorDialogueTest, EscAfterManySteps) {
  ScriptedHost host;
  // The pair must need more than 5000 steps, or the loop would end by itself before the Esc is
  // reached. 62 * 80 + 40 = 5000 shows that each empty look gave exactly one dot.
  host.Type("d1000000000,1\r").Idle(5000).Type(kEsc);
  TextConsole console(host);
  RunWholeProgram(console);
  // 5000 dots are 62 full rows and 40 more; the warnings have scrolled away.
  EXPECT_EQ(RowTexts(console, 20, 24),
            (Rows{std::string(80, '.'), std::string(40, '.'), "ABORTED", "Hit a key.", ""}))
      << ScreenDump(console);
}

// A pair this large gets all three warnings, one below the other, not just the strongest. The
// empty row after them is where the dots would stand.
TEST(GreatestCommonDivisorDialogueTest, WarningsBeforeTheDots) {
  ScriptedHost host;
  host.Type("1,20001\r").Type(kEsc);
  TextConsole console(host);
  RunUntilScriptEnds(console, GreatestCommonDivisorDialogue);
  EXPECT_EQ(RowTexts(console, 3, 8),
            (Rows{
                "",
                "This will take a LONG time. Hit <ESC> if you wanna quit.",
                "This will take a VERY LONG time. Hit <ESC> to quit.",
                "This is RIDICULOUS. Hit <ESC> when you get tired.",
                "",
                "ABORTED",
            }))
      << ScreenDump(console);
}

// Keys other than Esc are taken one per step and never reach the menu: here
// the "e" would otherwise be read as choice E.
TEST(GreatestCommonDivisorDialogueTest, KeysDuringTheLoopAreSwallowed) {
  ScriptedHost host;
  // 12,8 takes five steps: the two letters and F1 use up three and the idle looks the other two.
  // The idle looks left over keep the loop from reaching the "x", which is there to answer "Hit a
  // key."
  host.Type("d12,8\r").Type("ee").Press(Key::Extended(scan::kF1)).Idle(10).Type("x");
  TextConsole console(host);
  RunWholeProgram(console);
  // The prompt is the menu's last row, so an empty row 18 shows that no further dialogue has
  // begun.
  EXPECT_EQ(RowText(console, 17), "      Hit letter of choice") << ScreenDump(console);
  EXPECT_EQ(RowText(console, 18), "") << ScreenDump(console);
}

// The heading is expected on row 1 even when coming from the menu, unlike the divisor dialogue,
// which writes on below the menu.
TEST(LeastCommonMultipleDialogueTest, ClearsTheScreenAndShowsTheMultiple) {
  ScriptedHost host;
  host.Type("e4,6\r");
  TextConsole console(host);
  RunWholeProgram(console);
  EXPECT_EQ(RowTexts(console, 1, 7),
            (Rows{
                "Input a pair of positive integers",
                "? 4,6",
                "......",
                "The least common multiple of  4  and  6  =  12",
                "",
                "Hit any key to menu.",
                "",
            }))
      << ScreenDump(console);
}

// Fractions are kept here, not rounded down: 5 is 2 * 2.5 and 5 * 1. For 1e200 twice the product
// would be 1e400, out of range, yet the result is shown, so a loop that runs to its end must not
// depend on the product. For 1.5e308 and 1e308 the common multiple itself, 3e308, is too large.
TEST(LeastCommonMultipleDialogueTest, ResultRows) {
  struct {
    const char* line;
    Rows rows;  // from the row after the typed line
  } cases[] = {
      {"2.5,1", {"......", "The least common multiple of  2.5  and  1  =  5"}},
      {"0.5,0.25", {"...", "The least common multiple of  .5  and  .25  =  .5"}},
      {"1e200,1e200", {"..", "The least common multiple of  1D+200  and  1D+200  =  1D+200"}},
      // The report follows the dots on their row.
      {"1.5e308,1e308", {".....Error  6  has occurred.", "Any key to try again."}},
      {"0,5", {"Positive integers only please.", "?"}},
  };
  for (const auto& c : cases) {
    ScriptedHost host;
    host.Type(c.line).Type("\r");
    TextConsole console(host);
    RunUntilScriptEnds(console, LeastCommonMultipleDialogue);
    EXPECT_EQ(RowTexts(console, 3, 2 + static_cast<int>(c.rows.size())), c.rows)
        << c.line << "\n" << ScreenDump(console);
  }
}

TEST(LeastCommonMultipleDialogueTest, EscStopsTheLoop) {
  ScriptedHost host;
  // The Esc is found at the first look, so row 3 has no dots; this dialogue leaves no blank row
  // between the typed line and the dots.
  host.Type("4,6\r").Type(kEsc);
  TextConsole console(host);
  RunUntilScriptEnds(console, LeastCommonMultipleDialogue);
  EXPECT_EQ(RowTexts(console, 2, 6), (Rows{"? 4,6", "", "ABORTED", "Hit a key.", ""}))
      << ScreenDump(console);
}

// After Esc the huge product over AbortedResult is beyond the Real range: the
// report of 6 takes the place of "ABORTED".
TEST(LeastCommonMultipleDialogueTest, EscWithAHugeProductReportsOverflow) {
  ScriptedHost host;
  // 1e300 * 1e20 = 1e320 is past the largest double, about 1.8e308. The three idle looks put three
  // dots on the row, and the report follows them directly because it comes before any line end is
  // written.
  host.Type("1e300,1e20\r").Idle(3).Type(kEsc);
  TextConsole console(host);
  RunUntilScriptEnds(console, LeastCommonMultipleDialogue);
  EXPECT_EQ(RowTexts(console, 6, 8), (Rows{"...Error  6  has occurred.", "Any key to try again.", ""}))
      << ScreenDump(console);
}

}  // namespace

}  // namespace quantoramics
