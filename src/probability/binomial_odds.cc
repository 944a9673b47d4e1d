#include "probability/binomial_odds.h"

#include <cmath>
#include <string>
#include <string_view>

#include "console/line_input.h"
#include "probability/binomial_factorial.h"
#include "arithmetic/real.h"

namespace quantoramics {

namespace {

constexpr std::string_view kTableHeader = "# of successes| P of EXACT # of successes|  Ratio";
constexpr int kFirstTableRow = 3;
constexpr int kLastTableRow = 20;
// The column of the table's first number, the count of successes.
constexpr int kCountColumn = 5;
// The ratios start just after the header's second bar.
constexpr int kRatioColumn = static_cast<int>(kTableHeader.rfind('|')) + 2;
// Each row is blanked to this width before it is written.
constexpr int kTableWidth = 78;
constexpr int kPromptRow = 21;
constexpr int kPromptColumn = 10;
// The page prompt is erased by this many blanks, more than its own length.
constexpr int kPagePromptErasure = 33;
constexpr int kMenuPromptRow = 25;

// Asks until 0 < p <= 1.
Real AskProbability(TextConsole& console) {
  for (;;) {
    const Real p = AskReal(
        console, "Input the probability of success for each trial (eg. .5 for coin toss)");
    if (p > 0 && p <= 1) return p;
    console.PrintLine("Input a decimal point fraction please.");
  }
}

// The chance of exactly `successes` in `trials` when one trial succeeds with
// `p` and fails with `q`. The two powers are multiplied in extended precision
// and rounded once, so a tiny p^x may still meet a large q^d.
Real ChanceOfExactly(Real trials, Real successes, Real p, Real q) {
  const Real trials_f = BinomialFactorial(trials);
  const Real successes_f = BinomialFactorial(successes);
  const Real failures = StoreReal(Extended{trials} - successes);
  const Real failures_f = BinomialFactorial(failures);
  const Real coefficient = StoreReal(Divide(trials_f, Extended{failures_f} * successes_f));
  const Real weight = StoreReal(Power(p, successes) * Power(q, failures));
  return StoreReal(Extended{coefficient} * weight);
}

// Shows the page prompt on row 21, waits for a key and erases the prompt.
void WaitForNextPage(TextConsole& console) {
  console.Beep();
  console.MoveCursor(kPromptRow, kPromptColumn);
  console.PrintText("Any key to continue.");
  console.WaitForKey();
  console.MoveCursor(kPromptRow, kPromptColumn);
  console.PrintText(std::string(kPagePromptErasure, ' '));
}

// 1 / total truncated (not rounded) to three decimals, each step stored.
Real TruncatedOneIn(Real total) {
  Real one_in = StoreReal(Divide(1, total));
  one_in = StoreReal(Extended{one_in} * 1000);
  one_in = StoreReal(Floor(Extended{one_in}));
  return StoreReal(Divide(one_in, 1000));
}

}  // namespace

void BinomialOddsDialogue(TextConsole& console) {
  console.ClearScreen();
  const std::string blank_row(kTableWidth, ' ');
  console.PrintLine("This program determines the probability of x successes occurring in n trials");
  console.PrintLine("when the probability of success on any one trial is p.  Eg. The probability");
  console.PrintLine("of exactly 3 heads in 6 tosses of a fair coin is .3125.  The probability");
  console.PrintLine("of 3, 4, 5 or 6 heads in 6 tosses is .65625.");
  console.PrintLine();
  const Real trials = AskReal(console, "Input number of events");
  const Real first_successes = AskReal(console, "Input number of successes");
  const Real p = AskProbability(console);

  console.ClearScreen();
  console.PrintLine(kTableHeader);
  const Real q = StoreReal(1 - Extended{p});
  Real total = 0;
  int row = kFirstTableRow;
  // The first row is shown whatever the counts are, even when x > n.
  Real successes = first_successes;
  do {
    const Real chance = ChanceOfExactly(trials, successes, p, q);
    console.MoveCursor(row, 1);
    console.PrintText(blank_row);
    console.MoveCursor(row, kCountColumn);
    console.PrintNumber(successes);
    console.PrintText("        ");
    console.PrintNumberLine(chance);
    console.MoveCursor(row, kRatioColumn);
    console.PrintText("about 1 in ");
    console.PrintNumberLine(StoreReal(Floor(Divide(1, chance) + 0.5)));
    if (++row > kLastTableRow) {
      WaitForNextPage(console);
      row = kFirstTableRow;
    }
    successes = StoreReal(Extended{successes} + 1);
    total = StoreReal(Extended{total} + chance);
  } while (!(successes > trials));

  console.MoveCursor(kPromptRow, 1);
  console.PrintText("The probability of AT LEAST");
  console.PrintNumber(first_successes);
  console.PrintText(" successes in ");
  console.PrintNumber(trials);
  console.PrintText(" trials, with p = ");
  console.PrintNumber(p);
  console.PrintLine("is:");
  console.PrintText("    one in ");
  console.PrintNumber(TruncatedOneIn(total));
  console.PrintText("(p = ");
  console.PrintNumber(total);
  console.PrintText(")");
  console.MoveCursor(kMenuPromptRow, kPromptColumn);
  console.PrintText("*** Any key to menu ***");
  console.WaitForKey();
}

}  // namespace quantoramics
