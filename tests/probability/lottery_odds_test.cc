/*
 * Types scripted answers into the lottery dialogue and compares the screen rows it leaves with
 * rows worked out beforehand. Run alone on an empty screen, the dialogue puts its introduction on
 * rows 1 to 5, the questions on 6 to 12 and the table from 13 on, and the row numbers in the tests
 * rest on that layout. LotteryRun does such a run in its constructor, so a test only reads the
 * finished screen. The last three tests enter through the menu instead, where the dialogue starts
 * on row 18.
 */
#include "probability/lottery_odds.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/menu_rows.h"
#include "support/program_run.h"
#include "support/screen_rows.h"

namespace quantoramics {

namespace {

const std::vector<std::string> kIntroduction = {
    "This program determines the odds on lottery games.",
    "You will be asked for three inputs:",
    "    1.) The high # that can be selected.",
    "    2.) The # of picks you make, and",
    "    3.) The # of correct picks to win a prize.",
};

// The question rows for answers typed as `high`, `picks` and `least`.
std::vector<std::string> QuestionRows(const std::string& high, const std::string& picks,
                                      const std::string& least) {
  // The closing empty string is the blank row before the table, which makes seven rows: 6 to 12
  // when the dialogue runs alone.
  return {
      "Input the high # that can be picked.",    "? " + high,
      "Input the # of picks you make.",          "? " + picks,
      "Input minimum # correct to win a prize.", "? " + least,
      "",
  };
}

// Runs the dialogue alone (from row 1 of an empty screen) on `keys`.
struct LotteryRun {
  // The dialogue runs here, after both members are built, and stops when it asks for a key that
  // `keys` no longer holds.
  explicit LotteryRun(const std::string& keys) {
    host.Type(keys);
    RunUntilScriptEnds(console, LotteryOddsDialogue);
  }
  // Declared before `console`, which is built from it: members are initialised in this order and
  // destroyed in reverse.
  ScriptedHost host;
  TextConsole console{host};
};

TEST(LotteryOdds, SixOutOfFortyNineShowsEveryRowAndTheTotal) {
  // The last digits carry the rounding of each factorial's products.
  LotteryRun run("49\r6\r3\r");
  EXPECT_EQ(RowTexts(run.console, 1, 5), kIntroduction);
  EXPECT_EQ(RowTexts(run.console, 6, 12), QuestionRows("49", "6", "3"));
  // Ungrouped odds keep a blank for the sign, hence two blanks before 56.6559273964833 but one
  // before 1,032. Three correct gives 13983816 / (20 * 12341) = 56.6559, and the total is the
  // reciprocal of the summed chances of 3 to 6 correct: 1 / 0.0186375 = 53.655.
  const std::vector<std::string> table = {
      "For pick  6  out of  49 ...",
      "With  0  correct, the odds are one in  2.293762242772603",
      "With  1  correct, the odds are one in  2.421193478482191",
      "With  2  correct, the odds are one in  7.554123652864439",
      "With  3  correct, the odds are one in  56.6559273964833",
      "With  4  correct, the odds are one in 1,032",
      "With  5  correct, the odds are one in 54,201",
      "With  6  correct, the odds are one in 13,983,816",
      "Total probability of winning a prize = one in 53.6551353674259",
      "Calculate another (Y/N)",
      "",
  };
  EXPECT_EQ(RowTexts(run.console, 13, 23), table) << ScreenDump(run.console);
}

// The rows from `first_row` on after the dialogue ran alone on `answers`.
struct LotteryScreen {
  const char* name;
  const char* answers;
  // Counted after scrolling: the table for 11 picks is too long for the screen, so its row for 10
  // correct stands on row 20, not 24.
  int first_row;
  std::vector<std::string> rows;
};

// With 6 picks and a minimum of 7 no row counts, so the sum to be inverted stays zero. For 10 and
// 6 the chances of the five positive rows add up to 1, and the negative rows take off 1/12600 +
// 1/175 = 73/12600.
const LotteryScreen kScreens[] = {
    {"no winning count: division by zero right after the total's text", "49\r6\r7\r", 20,
     {
         "With  6  correct, the odds are one in 13,983,816",
         "Total probability of winning a prize = one inError  11  has occurred.",
         "Any key to try again.",
     }},
    {"no picks: one row with odds of one", "49\r0\r0\r", 13,
     {
         "For pick  0  out of  49 ...",
         "With  0  correct, the odds are one in  1",
         "Total probability of winning a prize = one in 1",
         "Calculate another (Y/N)",
     }},
    // 12600 / 12527: the two negative rows count as well.
    {"more picks than half the range: negative odds that count", "10\r6\r0\r", 13,
     {
         "For pick  6  out of  10 ...",
         "With  0  correct, the odds are one in -12600",
         "With  1  correct, the odds are one in -175",
         "With  2  correct, the odds are one in  14",
         "With  3  correct, the odds are one in  2.625",
         "With  4  correct, the odds are one in  2.333333333333333",
         "With  5  correct, the odds are one in  8.75",
         "With  6  correct, the odds are one in  210",
         "Total probability of winning a prize = one in 1.005827412788377",
         "Calculate another (Y/N)",
     }},
    // C(145, 11) = 10116573406743960 lies just above the limit
    // 10000000272564224; the rounded factorials make it come out one unit low
    // in the 16th digit.
    {"odds from the grouping limit on: plain rounded numbers", "145\r11\r11\r", 20,
     {
         "With  10  correct, the odds are one in 6,863,346,951,658",
         "With  11  correct, the odds are one in  1.011657340674395D+16",
         "Total probability of winning a prize = one in 1.011657340674395D+16",
         "Calculate another (Y/N)",
     }},
};

TEST(LotteryOdds, ScreensOfSpecialAnswers) {
  for (const LotteryScreen& screen : kScreens) {
    LotteryRun run(screen.answers);
    // Both ends are included: three rows from row 20 on end on row 22.
    const int last_row = screen.first_row + static_cast<int>(screen.rows.size()) - 1;
    EXPECT_EQ(RowTexts(run.console, screen.first_row, last_row), screen.rows)
        << screen.name << "\n" << ScreenDump(run.console);
  }
}

TEST(LotteryOdds, TheBracketedProductMayPassTheRealRangeBut171Fails) {
  // For 170 and 6 the product in brackets is above 10^590; only the quotient
  // times the rest is stored.
  LotteryRun works("170\r6\r6\r");
  EXPECT_EQ(RowText(works.console, 20), "With  6  correct, the odds are one in 30,663,442,810")
      << ScreenDump(works.console);
  EXPECT_EQ(RowText(works.console, 22), "Calculate another (Y/N)");

  // 170! is about 7.3E306 and fits a double; 171! is about 1.2E309 and does not. The heading is
  // already on row 13 when the overflow strikes, so the report takes the place of the first odds
  // row.
  LotteryRun fails("171\r6\r6\r");
  EXPECT_EQ(RowText(fails.console, 13), "For pick  6  out of  171 ...");
  EXPECT_EQ(RowText(fails.console, 14), "Error  6  has occurred.");
}

TEST(LotteryOdds, FromBelowTheMenuOtherKeysAreIgnoredAndYAsksAgain) {
  ScriptedHost host;
  // `q` and F1 arrive at the Y/N question. After `Y` the questions come again without the
  // introduction.
  host.Type("a10\r6\r0\r").Type("q").Press(Key::Extended(scan::kF1)).Type("Y").Type("49\r0\r0\r");
  TextConsole console(host);
  RunWholeProgram(console);
  // The menu scrolled away: the dialogue started on row 18 below it.
  EXPECT_EQ(RowTexts(console, 11, 23),
            (std::vector<std::string>{
                "Total probability of winning a prize = one in 1.005827412788377",
                "Calculate another (Y/N)",
                "Input the high # that can be picked.",
                "? 49",
                "Input the # of picks you make.",
                "? 0",
                "Input minimum # correct to win a prize.",
                "? 0",
                "",
                "For pick  0  out of  49 ...",
                "With  0  correct, the odds are one in  1",
                "Total probability of winning a prize = one in 1",
                "Calculate another (Y/N)",
            }))
      << ScreenDump(console);
}

TEST(LotteryOdds, NEndsTheDialogueAndTheMenuIsDrawnAgain) {
  ScriptedHost host;
  // The script ends with `n`, so the run stops at the redrawn menu, which waits for a letter.
  host.Type("a49\r0\r0\r").Type("n");
  TextConsole console(host);
  RunWholeProgram(console);
  EXPECT_EQ(RowTexts(console, 1, 25), MenuRows()) << ScreenDump(console);
}

TEST(LotteryOdds, StartsBelowTheMenuAndScrollsIt) {
  ScriptedHost host;
  host.Type("a");
  TextConsole console(host);
  RunWholeProgram(console);
  EXPECT_EQ(RowText(console, 17), "      Hit letter of choice");
  EXPECT_EQ(RowTexts(console, 18, 22), kIntroduction);
  EXPECT_EQ(RowText(console, 23), "Input the high # that can be picked.");
  EXPECT_EQ(RowText(console, 24), "?");
}

}  // namespace

}  // namespace quantoramics
