#include "integers/combinations_dialogue.h"

#include <utility>
#include <vector>

#include "console/line_input.h"
#include "integers/permutation_counts.h"

namespace quantoramics {

namespace {

constexpr const char* kExplanation[] = {
    "Combinations is the number of ways a set of r things can be selected from",
    "n total things.  Permutations is the same except order of things counts.",
    "For instance consider 15 people and 3 tables which seat 5 people.",
    "The combinations of 15 people, 'taken' 5 at a time, multiplied by the",
    "combinations of 10 people taken 5 at a time, would yield the number of",
    "ways to seat the 15 people. There are 3003 combinations of 15,5.  This",
    "leaves you with 10 people and 252 ways to seat five of them.  There",
    "is only one way to seat the last five people. Please enter numbers",
    "less than 1000. ",
};

// Both N and N - R must stay below this. The bound on N - R keeps every loop
// of the counts short even for a negative R, which would otherwise make the
// loops run about N - R steps (and never end once N - R reaches 2^53).
constexpr Real kLimit = 1000;

// Reads N and R, the larger first, until both N and N - R are below the limit.
std::pair<Real, Real> InputItemsAndTaken(TextConsole& console) {
  for (;;) {
    const std::vector<Real> typed = InputReals(console, 2);
    Real n = typed[0];
    Real r = typed[1];
    if (r > n) std::swap(n, r);
    // The difference is only compared, so it is not stored.
    if (n < kLimit && static_cast<Extended>(n) - r < kLimit) return {n, r};
    console.PrintLine("Enter #s less than 1000");
  }
}

void PrintCountLines(TextConsole& console, const char* heading, Real n, Real r,
                     const char* tail, Real count) {
  console.PrintText(heading);
  console.PrintNumber(n);
  console.PrintText(" things taken ");
  console.PrintNumber(r);
  console.PrintLine(tail);
  console.PrintText("**** ");
  console.PrintNumber(count);
  console.PrintLine(" ****");
}

}  // namespace

void CombinationsPermutationsDialogue(TextConsole& console) {
  console.ClearScreen();
  for (const char* line : kExplanation) console.PrintLine(line);
  console.PrintLine();
  console.PrintLine();
  console.PrintLine("Input N,R (Number of items, number of items 'taken' from N)");
  const auto [n, r] = InputItemsAndTaken(console);

  const Real permutations = PermutationCount(n, r);
  PrintCountLines(console, "Permutations (dif. orders count dif.) of ", n, r,
                  " at a time is: ", permutations);
  console.PrintLine();
  const Real combinations = CombinationCount(n, r);
  PrintCountLines(console, "Combinations (order makes no dif.) of ", n, r, " at time is:",
                  combinations);
  console.PrintLine("Any key to return to menu.");
  console.WaitForKey();
}

}  // namespace quantoramics
