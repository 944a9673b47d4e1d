#include "integers/divisor_dialogues.h"

#include <cmath>
#include <utility>
#include <vector>

#include "console/line_input.h"
#include "integers/divisor_loop.h"

namespace quantoramics {

namespace {

// How the two dialogues read their pair: D rounds each number down first.
enum class Rounding { kFloor, kAsTyped };

// Reads two numbers until both are above 0 (after rounding down in D).
std::pair<Real, Real> InputPositivePair(TextConsole& console, Rounding rounding) {
  for (;;) {
    const std::vector<Real> typed = InputReals(console, 2);
    Real a = typed[0];
    Real b = typed[1];
    if (rounding == Rounding::kFloor) {
      a = std::floor(a);
      b = std::floor(b);
    }
    if (a > 0 && b > 0) return {a, b};
    console.PrintLine("Positive integers only please.");
  }
}

// "ABORTED" after Esc stopped the loop; otherwise the result line.
void PrintOutcome(TextConsole& console, bool aborted, const char* heading, Real shown_a,
                  Real shown_b, Real result, const char* last_line) {
  if (aborted) {
    console.PrintLine("ABORTED");
    console.PrintLine("Hit a key.");
    console.WaitForKey();
    return;
  }
  console.PrintText(heading);
  console.PrintNumber(shown_a);
  console.PrintText(" and ");
  console.PrintNumber(shown_b);
  console.PrintText(" = ");
  console.PrintNumberLine(result);
  console.PrintLine();
  console.PrintLine(last_line);
  console.WaitForKey();
}

}  // namespace

void GreatestCommonDivisorDialogue(TextConsole& console) {
  // Written below the menu, which stays on the screen.
  console.PrintLine("Input two non-negative integers to find the greatest common divisor");
  const auto [a, b] = InputPositivePair(console, Rounding::kFloor);
  console.PrintLine();
  const DivisorResult loop = GreatestCommonDivisor(console, a, b);
  console.PrintLine();  // ends the row of dots
  PrintOutcome(console, loop.aborted, "The greatest common divisor of ", a, b, loop.divisor,
               "Hit a key.");
}

void LeastCommonMultipleDialogue(TextConsole& console) {
  console.ClearScreen();
  console.PrintLine("Input a pair of positive integers");
  const auto [a, b] = InputPositivePair(console, Rounding::kAsTyped);
  const MultipleResult multiple = LeastCommonMultiple(console, a, b);
  console.PrintLine();  // ends the row of dots
  PrintOutcome(console, multiple.aborted, "The least common multiple of ", a, b,
               multiple.multiple, "Hit any key to menu.");
}

}  // namespace quantoramics
