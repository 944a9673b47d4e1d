/*
 * Types scripted answers into the binomial odds dialogue and compares the text screen it leaves,
 * row by row. The answers go in as trials, successes and probability, each ended by a return; keys
 * after them answer the page prompt and the closing prompt. BinomialRun drives the dialogue alone
 * until the script is used up, so a script that stops early leaves the screen at the prompt still
 * waiting. One test runs the whole program instead, to cover the way in from the menu and back.
 */
#include "probability/binomial_odds.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/menu_rows.h"
#include "support/program_run.h"
#include "support/screen_rows.h"

namespace quantoramics {

namespace {

const char kHeader[] = "# of successes| P of EXACT # of successes|  Ratio";
const char kPagePrompt[] = "         Any key to continue.";
const char kMenuPrompt[] = "         *** Any key to menu ***";

// A table row as the screen shows it: the count's number text from column 5,
// eight blanks after its trailing blank, the chance, and the ratio from
// column 43.
std::string TableRow(const std::string& count, const std::string& chance,
                     const std::string& ratio) {
  // For the count " 3" this puts 4 + 2 + 1 + 8 = 15 characters before the chance, whose own
  // leading blank then stands in column 16.
  std::string row = "    " + count + " " + std::string(8, ' ') + chance;
  // Padding to 42 characters makes the ratio start in column 43 however long the chance is; a
  // longer row would be cut here.
  row.resize(42, ' ');
  return row + "about 1 in " + ratio;
}

// Runs the dialogue alone on `keys`; a failure is reported as the menu would.
struct BinomialRun {
  explicit BinomialRun(const std::string& keys) {
    host.Type(keys);
    RunUntilScriptEnds(console, BinomialOddsDialogue);
  }
  // Must stay above console, which is built from it: members are initialised in the order of their
  // declaration.
  ScriptedHost host;
  TextConsole console{host};
};

TEST(BinomialOdds, SixCoinTossesFromThreeHeadsGiveTheIntroductionsFigures) {
  BinomialRun run("6\r3\r.5\r");
  const std::vector<std::string> screen = {
      kHeader,
      "",
      TableRow(" 3", " .3125", " 3"),
      TableRow(" 4", " .234375", " 4"),
      TableRow(" 5", " .09375", " 11"),
      TableRow(" 6", " .015625", " 64"),
  };
  EXPECT_EQ(RowTexts(run.console, 1, 6), screen) << ScreenDump(run.console);
  for (int row = 7; row <= 20; ++row) EXPECT_EQ(RowText(run.console, row), "") << row;
  EXPECT_EQ(RowText(run.console, 21),
            "The probability of AT LEAST 3  successes in  6  trials, with p =  .5 is:");
  // 1 / .65625 = 1.5238...: truncated to three decimals, not rounded.
  EXPECT_EQ(RowText(run.console, 22), "    one in  1.523 (p =  .65625 )");
  EXPECT_EQ(RowText(run.console, 25), kMenuPrompt);
  EXPECT_EQ(run.host.bells(), 0);
}

TEST(BinomialOdds, FromTheMenuClearsTheScreenAndReturnsToTheMenuAfterAKey) {
  ScriptedHost host;
  host.Type("f");
  TextConsole console(host);
  RunWholeProgram(console);
  EXPECT_EQ(RowText(console, 1),
            "This program determines the probability of x successes occurring in n trials");
  EXPECT_EQ(RowText(console, 7), "?");
  EXPECT_EQ(RowText(console, 17), "");

  // The three answers are followed by one blank, which is the key that the closing prompt takes
  // before the menu is drawn again.
  ScriptedHost to_menu;
  to_menu.Type("f6\r6\r1\r ");
  TextConsole menu(to_menu);
  RunWholeProgram(menu);
  EXPECT_EQ(RowTexts(menu, 1, 25), MenuRows()) << ScreenDump(menu);
}

// Each refusal repeats only the probability question, so the trials and successes already typed
// stand. The script ends after the second refusal, which leaves a bare question mark on row 17.
TEST(BinomialOdds, IntroductionAndProbabilityRefusedAtZeroAndAboveOne) {
  BinomialRun run("6\r3\r0\r1.5\r");
  const char kAskP[] = "Input the probability of success for each trial (eg. .5 for coin toss)";
  const char kRefused[] = "Input a decimal point fraction please.";
  const std::vector<std::string> screen = {
      "This program determines the probability of x successes occurring in n trials",
      "when the probability of success on any one trial is p.  Eg. The probability",
      "of exactly 3 heads in 6 tosses of a fair coin is .3125.  The probability",
      "of 3, 4, 5 or 6 heads in 6 tosses is .65625.",
      "",
      "Input number of events",
      "? 6",
      "Input number of successes",
      "? 3",
      kAskP,
      "? 0",
      kRefused,
      kAskP,
      "? 1.5",
      kRefused,
      kAskP,
      "?",
  };
  EXPECT_EQ(RowTexts(run.console, 1, 17), screen) << ScreenDump(run.console);
}

// This is the upper end of the accepted range. With no failures left, the failure chance 0 is
// raised to the power 0, which has to count as 1 for the row to show 1.
TEST(BinomialOdds, CertainSuccessIsAcceptedAndGivesOneRowOfOne) {
  BinomialRun run("6\r6\r1\r");
  EXPECT_EQ(RowText(run.console, 3), TableRow(" 6", " 1", " 1"));
  EXPECT_EQ(RowText(run.console, 4), "");
  EXPECT_EQ(RowText(run.console, 22), "    one in  1 (p =  1 )");
}

// Rows 3 to 20 hold 18 lines, so counts 0 to 17 fill the first page and 18 to 20 go on the second.
// The second page overwrites rows 3 to 5 only; row 6 still shows count 3 from the first.
TEST(BinomialOdds, TwentyOneRowsPageAfterRowTwentyAndKeepTheFirstPageBelow) {
  const std::string answers = "20\r0\r.5\r";
  const std::string first_page_last_row =
      TableRow(" 17", " 1.087188720703125D-03", " 920");  // 1140 / 2^20

  BinomialRun waiting(answers);  // no key for the page prompt
  EXPECT_EQ(RowText(waiting.console, 3), TableRow(" 0", " 9.5367431640625D-07", " 1048576"))
      << ScreenDump(waiting.console);
  EXPECT_EQ(RowText(waiting.console, 20), first_page_last_row);
  EXPECT_EQ(RowText(waiting.console, 21), kPagePrompt);
  EXPECT_EQ(waiting.host.bells(), 1);

  // The added blank answers the page prompt, and the bell count stays at 1 because the closing
  // prompt does not ring.
  BinomialRun paged(answers + " ");
  const std::vector<std::string> second_page = {
      TableRow(" 18", " 1.811981201171875D-04", " 5519"),
      TableRow(" 19", " 1.9073486328125D-05", " 52429"),
      TableRow(" 20", " 9.5367431640625D-07", " 1048576"),
      TableRow(" 3", " 1.087188720703125D-03", " 920"),  // kept from the first page
  };
  EXPECT_EQ(RowTexts(paged.console, 3, 6), second_page) << ScreenDump(paged.console);
  EXPECT_EQ(RowText(paged.console, 8), TableRow(" 5", " .0147857666015625", " 68"));
  EXPECT_EQ(RowText(paged.console, 20), first_page_last_row);
  EXPECT_EQ(RowText(paged.console, 21),
            "The probability of AT LEAST 0  successes in  20  trials, with p =  .5 is:");
  EXPECT_EQ(RowText(paged.console, 22), "    one in  1 (p =  1 )");
  EXPECT_EQ(paged.host.bells(), 1);
}

// Counts 0 to 17 fill the 18 lines exactly. The page prompt still comes, although no row is left
// to show, and the summary waits for its key.
TEST(BinomialOdds, AFullLastPageShowsItsPromptBeforeTheSummary) {
  BinomialRun waiting("17\r0\r.5\r");
  EXPECT_EQ(RowText(waiting.console, 20), TableRow(" 17", " 7.62939453125D-06", " 131072"))
      << ScreenDump(waiting.console);
  EXPECT_EQ(RowText(waiting.console, 21), kPagePrompt);
  EXPECT_EQ(RowText(waiting.console, 25), "");

  BinomialRun done("17\r0\r.5\r ");
  EXPECT_EQ(RowText(done.console, 21),
            "The probability of AT LEAST 0  successes in  17  trials, with p =  .5 is:");
  EXPECT_EQ(RowText(done.console, 25), kMenuPrompt);
}

// Counts run 2.5, 3.5, 4.5 and 5.5 on rows 3 to 6; the next, 6.5, is past the 6 trials, so row 7
// stays empty.
TEST(BinomialOdds, FractionalCountsStepByOne) {
  BinomialRun run("6\r2.5\r.5\r");
  for (int row = 3; row <= 6; ++row) {
    EXPECT_EQ(RowText(run.console, row).substr(0, 8), "     " + std::to_string(row - 1) + ".5")
        << ScreenDump(run.console);
  }
  EXPECT_EQ(RowText(run.console, 7), "");
}

// The screen row tells how far the calculation got. Count and chance are already printed when the
// ratio divides by 0, so that message lands in the ratio column of row 3. A failure while the
// chance is being worked out, such as 171! leaving the Real range, shows on row 2 with no table
// row at all.
TEST(BinomialOdds, ArithmeticFailuresAreReportedWhereTheyHappen) {
  const struct {
    const char* answers;
    int row;
    std::string text;
  } cases[] = {
      // p = 1 with x < n: the chance is 0 and the ratio divides by it.
      {"6\r3\r1\r", 3, TableRow(" 3", " 0", "Error  11  has occurred.")},
      // p^x underflows to 0 in the same way.
      {"2\r2\r1e-200\r", 3, TableRow(" 2", " 0", "Error  11  has occurred.")},
      // x > n with p = 1 raises 0 to a negative power before the row is written.
      {"6\r7\r1\r", 2, "Error  5  has occurred."},
      {"171\r3\r.5\r", 2, "Error  6  has occurred."},
  };
  for (const auto& c : cases) {
    BinomialRun run(c.answers);
    EXPECT_EQ(RowText(run.console, c.row), c.text) << c.answers << "\n" << ScreenDump(run.console);
    EXPECT_EQ(RowText(run.console, c.row + 1), "Any key to try again.") << c.answers;
  }
}

TEST(BinomialOdds, MoreSuccessesThanTrialsGiveOneRowWithNegativeFailures) {
  // x > n: one row with d = -1, so d! = 1 and q^d = 1 / q: 2! / 3! * .5^3 / .5.
  BinomialRun run("2\r3\r.5\r");
  // The chance is 1/3 * .125 / .5 = 1/12, hence the ratio 12.
  EXPECT_EQ(RowText(run.console, 3), TableRow(" 3", " 8.333333333333333D-02", " 12"))
      << ScreenDump(run.console);
  EXPECT_EQ(RowText(run.console, 4), "");
}

}  // namespace

}  // namespace quantoramics
