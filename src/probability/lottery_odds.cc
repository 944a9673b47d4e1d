#include "probability/lottery_odds.h"

#include <cmath>

#include "console/key_choice.h"
#include "console/line_input.h"
#include "probability/group_thousands.h"
#include "probability/lottery_factorial.h"
#include "arithmetic/real.h"

namespace quantoramics {

namespace {

// Odds from here on are shown as a plain whole number: 10^16 rounded to the
// nearest single-precision float, not 10^16 itself.
constexpr Real kLargestGroupedOdds = 10000000272564224.0;
constexpr Real kSmallestGroupedOdds = 1000;

// The chance of exactly `correct` right picks out of `picks` from 1..`high`.
// The whole expression is carried in extended precision and rounded once, so
// the bracketed product may lie far beyond the range of a Real (for 170 and 6
// it is above 10^590). The factorials are taken in the order that decides
// which failure is met first.
Real ChanceOfCorrect(Real high, Real picks, Real correct) {
  const Real others = StoreReal(Extended{high} - picks);        // E
  const Real missed = StoreReal(Extended{picks} - correct);     // D
  const Real rest = StoreReal(Extended{others} - missed);       // F
  const Real picks_f = LotteryFactorial(picks);
  const Real high_f = LotteryFactorial(high);
  const Real correct_f = LotteryFactorial(correct);
  const Real others_f = LotteryFactorial(others);
  const Real missed_f = LotteryFactorial(missed);
  const Real rest_f = LotteryFactorial(rest);
  const Extended bracket = Extended{rest_f} * missed_f * missed_f * correct_f * high_f;
  return StoreReal(Divide(picks_f, bracket) * others_f * picks_f * others_f);
}

// Finishes a row after "one in ": plain below 1000, grouped in threes up to
// the limit, and a rounded whole number beyond it.
void PrintOdds(TextConsole& console, Real odds) {
  if (odds < kSmallestGroupedOdds) {
    console.PrintNumberLine(odds);
  } else if (odds >= kLargestGroupedOdds) {
    console.PrintNumberLine(StoreReal(Floor(Extended{odds} + 0.5)));
  } else {
    console.PrintLine(GroupThousands(odds));
  }
}

// Waits for y or n in either case, ignoring every other key; true for y.
bool AnswerIsYes(TextConsole& console) { return WaitForLetter(console, "yn") == 'y'; }

}  // namespace

void LotteryOddsDialogue(TextConsole& console) {
  console.PrintLine("This program determines the odds on lottery games.");
  console.PrintLine("You will be asked for three inputs:");
  console.PrintLine("    1.) The high # that can be selected.");
  console.PrintLine("    2.) The # of picks you make, and");
  console.PrintLine("    3.) The # of correct picks to win a prize.");
  do {
    const Real high = AskReal(console, "Input the high # that can be picked.");
    const Real picks = AskReal(console, "Input the # of picks you make.");
    const Real least_to_win = AskReal(console, "Input minimum # correct to win a prize.");
    console.PrintLine();
    console.PrintText("For pick ");
    console.PrintNumber(picks);
    console.PrintText(" out of ");
    console.PrintNumber(high);
    console.PrintLine("...");

    Real total = 0;  // the chance of any winning count
    for (Real correct = 0; correct <= picks; correct = StoreReal(Extended{correct} + 1)) {
      const Real chance = ChanceOfCorrect(high, picks, correct);
      if (correct >= least_to_win) total = StoreReal(Extended{total} + chance);
      const Real odds = StoreReal(Divide(1, chance));
      console.PrintText("With ");
      console.PrintNumber(correct);
      console.PrintText(" correct, the odds are one in ");
      PrintOdds(console, odds);
    }
    console.PrintText("Total probability of winning a prize = one in");
    console.PrintNumberLine(StoreReal(Divide(1, total)));
    console.PrintLine("Calculate another (Y/N)");
  } while (AnswerIsYes(console));
}

}  // namespace quantoramics
