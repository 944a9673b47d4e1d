/*
 * Plays the permutations and combinations dialogue through the whole program and compares what is
 * left on the screen. Each test scripts its keys first, with "c" to pick the dialogue from the
 * menu and then a line "N,R", and runs the program on a console over that host. The rows are then
 * read by number, counted from 1, so a change in the length of the introduction or in the
 * scrolling moves every expected position.
 */
#include "integers/combinations_dialogue.h"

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

// 15 * 14 * 13 * 12 * 11 = 360360 ordered choices; dividing by 5! = 120 gives the 3003 unordered
// ones.
TEST(CombinationsPermutationsTest, ScreenOfFifteenAndFive) {
  ScriptedHost host;
  host.Type("c15,5\r");
  TextConsole console(host);
  RunWholeProgram(console);
  EXPECT_EQ(RowTexts(console, 1, 2),
            (Rows{"Combinations is the number of ways a set of r things can be selected from",
                  "n total things.  Permutations is the same except order of things counts."}))
      << ScreenDump(console);
  EXPECT_EQ(RowTexts(console, 8, 19),
            (Rows{
                "is only one way to seat the last five people. Please enter numbers",
                "less than 1000.",
                "",
                "",
                "Input N,R (Number of items, number of items 'taken' from N)",
                "? 15,5",
                "Permutations (dif. orders count dif.) of  15  things taken  5  at a time is:",
                "****  360360  ****",
                "",
                "Combinations (order makes no dif.) of  15  things taken  5  at time is:",
                "****  3003  ****",
                "Any key to return to menu.",
            }))
      << ScreenDump(console);
  // Nothing may follow the prompt for a key, as the script holds none to answer it.
  EXPECT_EQ(RowText(console, 20), "");
}

// Rows 14 on, after the typed line, for one line of input each.
TEST(CombinationsPermutationsTest, CountsAndFailuresOnScreen) {
  // The larger number is taken as N whichever comes first: 5,15 shows as 15 and 5, and -3,-5 stays
  // as it is because -3 is the larger. With 171,170 the count is 171!, about 1.2e309, beyond the
  // range of a double, so report 6 replaces the result. For 20,14 the digits are pinned as
  // printed; the exact quotient 20!/6! ends in 000.
  struct {
    const char* line;
    // Only the rows listed are compared, so a short list says nothing about what stands below it.
    Rows rows;
  } cases[] = {
      {"5,15",
       {"Permutations (dif. orders count dif.) of  15  things taken  5  at a time is:",
        "****  360360  ****", "",
        "Combinations (order makes no dif.) of  15  things taken  5  at time is:",
        "****  3003  ****"}},
      {"20,14", {"Permutations (dif. orders count dif.) of  20  things taken  14  at a time is:",
                 "****  3379030566912002  ****"}},
      {"999.5,3", {"Permutations (dif. orders count dif.) of  999.5  things taken  3  at a time is:"}},
      {"999,104", {"Error  6  has occurred.", "Any key to try again.", ""}},
      {"171,170", {"Error  6  has occurred.", "Any key to try again.", ""}},
      {"5,0",
       {"Permutations (dif. orders count dif.) of  5  things taken  0  at a time is:",
        "****  1  ****", "", "Error  11  has occurred.", "Any key to try again."}},
      {"0,5",
       {"Permutations (dif. orders count dif.) of  5  things taken  0  at a time is:",
        "****  1  ****", "", "Error  11  has occurred.", "Any key to try again."}},
      {"0,0",
       {"Permutations (dif. orders count dif.) of  0  things taken  0  at a time is:",
        "****  0  ****", "", "Error  6  has occurred.", "Any key to try again."}},
      {"999,1e-306",  // the text that no longer fits starts the next row
       {"Permutations (dif. orders count dif.) of  999  things taken  1D-306",
        " at a time is:", "****  1  ****", "", "Error  6  has occurred."}},
      {"5,-2",
       {"Permutations (dif. orders count dif.) of  5  things taken -2  at a time is:",
        "****  0  ****", "",
        "Combinations (order makes no dif.) of  5  things taken -2  at time is:",
        "****  0  ****"}},
      {"-3,-5",
       {"Permutations (dif. orders count dif.) of -3  things taken -5  at a time is:",
        "**** -1  ****", "",
        "Combinations (order makes no dif.) of -3  things taken -5  at time is:",
        "**** -1  ****"}},
  };
  // A new host and console for each line keep the text and the keys of one case out of the next.
  for (const auto& c : cases) {
    ScriptedHost host;
    host.Type("c").Type(c.line).Type("\r");
    TextConsole console(host);
    RunWholeProgram(console);
    EXPECT_EQ(RowText(console, 13), std::string("? ") + c.line);
    // The typed line is on row 13, so a list of five rows is compared with rows 14 to 18.
    EXPECT_EQ(RowTexts(console, 14, 13 + static_cast<int>(c.rows.size())), c.rows)
        << c.line << "\n" << ScreenDump(console);
  }
}

// The largest R that still fits for N = 999. The 103 factors run from 999 down to 897 and give a
// little over 3e306; one more, 896, would pass 1.8e308, which is why 999,104 ends in report 6 in
// the table above.
TEST(CombinationsPermutationsTest, LargePermutationCountInExponentForm) {
  ScriptedHost host;
  host.Type("c999,103\r");
  TextConsole console(host);
  RunWholeProgram(console);
  const std::string row = RowText(console, 15);
  // This has to be an ASSERT: on an empty row the subtraction below would wrap round and substr
  // would throw. Only the two ends of the number are compared, which leaves its middle digits
  // open.
  ASSERT_EQ(row.substr(0, 8), "****  3.") << ScreenDump(console);
  EXPECT_EQ(row.substr(row.size() - 11), "D+306  ****");
  EXPECT_EQ(RowText(console, 19), "Any key to return to menu.") << ScreenDump(console);
}

// N of 1000 or more, and N - R of 1000 or more, are refused; only the prompt
// comes again.
TEST(CombinationsPermutationsTest, RefusedEntries) {
  ScriptedHost host;
  // 2,1000 is refused although its first number is small, and 5,-995 because 5 - (-995) = 1000.
  // The last pair is valid and shows that the dialogue still works after three refusals.
  host.Type("c1000,2\r2,1000\r5,-995\r7,5\r");
  TextConsole console(host);
  RunWholeProgram(console);
  // Two rows have scrolled off the top.
  EXPECT_EQ(RowTexts(console, 10, 18),
            (Rows{
                "Input N,R (Number of items, number of items 'taken' from N)",
                "? 1000,2",
                "Enter #s less than 1000",
                "? 2,1000",
                "Enter #s less than 1000",
                "? 5,-995",
                "Enter #s less than 1000",
                "? 7,5",
                "Permutations (dif. orders count dif.) of  7  things taken  5  at a time is:",
            }))
      << ScreenDump(console);
  // 7 * 6 * 5 * 4 * 3 = 2520, and 2520 / 120 = 21 three rows further down.
  EXPECT_EQ(RowText(console, 19), "****  2520  ****");
  EXPECT_EQ(RowText(console, 22), "****  21  ****");
}

// Just below the limit on N - R the loops still end.
TEST(CombinationsPermutationsTest, DifferenceJustBelowTheLimit) {
  ScriptedHost host;
  // 5 - (-994) = 999, the largest whole difference that is let through.
  host.Type("c5,-994\r");
  TextConsole console(host);
  RunWholeProgram(console);
  EXPECT_EQ(RowText(console, 15), "****  0  ****") << ScreenDump(console);
}

TEST(CombinationsPermutationsTest, KeyReturnsToTheMenu) {
  ScriptedHost host;
  // The blank answers the prompt for a key, and the menu is still there after the "x".
  host.Type("c7,5\r x");
  TextConsole console(host);
  RunWholeProgram(console);
  EXPECT_EQ(RowText(console, 9), "C.  Combinations and Permutations") << ScreenDump(console);
}

}  // namespace

}  // namespace quantoramics
