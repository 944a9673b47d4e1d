#include "integers/divisor_loop.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>

#include "support/scripted_host.h"
#include "console/text_console.h"
#include "arithmetic/error_code.h"
#include "support/screen_rows.h"
#include "support/raised_code.h"

namespace quantoramics {

namespace {

using code::kEsc;

int DotCount(const TextConsole& console) {
  int dots = 0;
  for (int row = 1; row <= kRows; ++row) {
    const std::string text = RowText(console, row);
    dots += static_cast<int>(std::count(text.begin(), text.end(), '.'));
  }
  return dots;
}

TEST(DivisorLoopTest, DotsAndDivisors) {
  struct {
    Real a, b;
    int dots;
    Real divisor;
  } cases[] = {
      {12, 8, 5, 4},      // 4, swap, 4, 0, found
      {8, 12, 6, 4},      // a swap first
      {1, 1, 2, 1},
      {4, 6, 6, 2},
      {2.5, 1, 6, 0.5},   // fractions reduce as well
      {0.5, 0.25, 3, 0.25},
  };
  for (const auto& c : cases) {
    ScriptedHost host;
    TextConsole console(host);
    const DivisorResult result = GreatestCommonDivisor(console, c.a, c.b);
    EXPECT_FALSE(result.aborted);
    EXPECT_EQ(result.divisor, c.divisor) << c.a << "," << c.b;
    EXPECT_EQ(DotCount(console), c.dots) << c.a << "," << c.b;
    EXPECT_EQ(RowText(console, 1), std::string(c.dots, '.')) << "no warning for " << c.a;
  }
}

TEST(DivisorLoopTest, DotsWrapAtTheRowEnd) {
  ScriptedHost host;
  TextConsole console(host);
  console.MoveCursor(1, 78);
  GreatestCommonDivisor(console, 12, 8);
  EXPECT_EQ(RowText(console, 1), std::string(77, ' ') + "...");
  EXPECT_EQ(RowText(console, 2), "..");
  EXPECT_EQ(console.cursor_column(), 3);
}

// Esc as the first key stops the loop before any dot, so only the warnings
// show; the ratio, not the order of the two numbers, picks them.
TEST(DivisorLoopTest, WarningsByRatio) {
  const char* const kLines[] = {
      "This will take a LONG time. Hit <ESC> if you wanna quit.",
      "This will take a VERY LONG time. Hit <ESC> to quit.",
      "This is RIDICULOUS. Hit <ESC> when you get tired.",
  };
  struct {
    Real a, b;
    int warnings;
  } cases[] = {
      {2000, 1, 0},    {2001, 1, 1},  {10000, 1, 1}, {10001, 1, 2},
      {20000, 1, 2},   {20001, 1, 3}, {1, 20001, 3}, {1, 10001, 2},
      {1e300, 1e-300, 3},  // a quotient beyond the Real range raises nothing
  };
  for (const auto& c : cases) {
    ScriptedHost host;
    host.Press(Key::Character(kEsc));
    TextConsole console(host);
    const DivisorResult result = GreatestCommonDivisor(console, c.a, c.b);
    EXPECT_TRUE(result.aborted);
    EXPECT_EQ(result.divisor, 0);
    for (int i = 0; i < 3; ++i) {
      EXPECT_EQ(RowText(console, i + 1), i < c.warnings ? kLines[i] : "")
          << c.a << "," << c.b << " row " << i + 1;
    }
    EXPECT_EQ(console.cursor_row(), c.warnings + 1);
    EXPECT_EQ(console.cursor_column(), 1) << "no dot after Esc";
    // Warnings are shown at once and held, before the first step.
    ASSERT_EQ(host.held_frames().size(), c.warnings > 0 ? 1U : 0U) << c.a << "," << c.b;
    if (c.warnings > 0) {
      const ScriptedHost::HeldFrame& held = host.held_frames().front();
      for (int row = 1; row <= kRows; ++row) {
        EXPECT_EQ(held.screen.RowText(row), console.screen().RowText(row)) << "row " << row;
      }
      EXPECT_GE(held.hold, std::chrono::seconds(1));
      EXPECT_LE(held.hold, std::chrono::seconds(2));
    }
  }
}

TEST(DivisorLoopTest, EscStopsALongLoop) {
  ScriptedHost host;
  host.Idle(5000).Press(Key::Character(kEsc));
  TextConsole console(host);
  const DivisorResult result = GreatestCommonDivisor(console, 1e9, 1);
  EXPECT_TRUE(result.aborted);
  EXPECT_EQ(result.a, 1e9 - 5000) << "one subtraction per empty poll";
  EXPECT_EQ(result.b, 1);
  // 5000 dots have scrolled past; the last row holds the rest after whole rows.
  EXPECT_EQ(RowText(console, 24), std::string(5000 % 80, '.'));
}

// Where a - b no longer changes a, only Esc ends the loop.
TEST(DivisorLoopTest, EscEndsALoopThatCannotProgress) {
  ScriptedHost host;
  host.Idle(300).Press(Key::Character(kEsc));
  TextConsole console(host);
  const DivisorResult result = GreatestCommonDivisor(console, 1e17, 3);
  EXPECT_TRUE(result.aborted);
  EXPECT_EQ(result.a, 1e17);
  EXPECT_EQ(result.b, 3);
}

// The difference is rounded once from extended precision, where rounding
// twice differs from the plain subtraction's one rounding: the extended
// difference lands on a tie between two Reals, which goes to the even one.
TEST(DivisorLoopTest, SubtractionRoundsFromExtendedPrecision) {
  struct {
    Real a, b, difference;
  } cases[] = {
      // 2^53 + 2 less a little under 1 rounds to the midpoint 2^53 + 1 first.
      {9007199254740994.0, 1 - 0x1p-20, 9007199254740992.0},
      // 2^63 + 3071.5 rounds to 2^63 + 3072 first, halfway between 2^63 +
      // 2048 and 2^63 + 4096: whole multiples of one half, but too many of
      // them for the extended format to hold every difference exactly.
      {0x1p63 + 4096, 1024.5, 0x1p63 + 4096},
  };
  for (const auto& c : cases) {
    ScriptedHost host;
    host.Idle(1).Press(Key::Character(kEsc));  // one step, then Esc
    TextConsole console(host);
    const DivisorResult result = GreatestCommonDivisor(console, c.a, c.b);
    EXPECT_TRUE(result.aborted);
    EXPECT_EQ(result.a, c.difference) << c.a << "," << c.b;
    EXPECT_EQ(result.b, c.b);
  }
}

TEST(DivisorLoopTest, OtherKeysAreSwallowedOnePerStep) {
  ScriptedHost host;
  host.Type("abcd").Press(Key::Extended(scan::kF1)).Type("fg");
  TextConsole console(host);
  const DivisorResult result = GreatestCommonDivisor(console, 12, 8);  // five steps
  EXPECT_EQ(result.divisor, 4);
  EXPECT_EQ(DotCount(console), 5);
  EXPECT_TRUE(console.PollKey().Is('f'));
  EXPECT_TRUE(console.PollKey().Is('g'));
  EXPECT_TRUE(console.PollKey().empty());
}

TEST(LeastCommonMultipleTest, Multiples) {
  struct {
    Real a, b, multiple;
    int dots;
  } cases[] = {
      {4, 6, 12, 6},
      {2.5, 1, 5, 6},
      {1e200, 1e200, 1e200, 2},  // the product lives only in extended range
      {0.5, 0.25, 0.5, 3},
  };
  for (const auto& c : cases) {
    ScriptedHost host;
    TextConsole console(host);
    const MultipleResult result = LeastCommonMultiple(console, c.a, c.b);
    EXPECT_FALSE(result.aborted);
    EXPECT_EQ(result.multiple, c.multiple) << c.a << "," << c.b;
    EXPECT_EQ(DotCount(console), c.dots) << c.a << "," << c.b;
  }
}

std::optional<ErrorCode> MultipleFailure(ScriptedHost& host, Real a, Real b) {
  TextConsole console(host);
  return RaisedCode([&] { LeastCommonMultiple(console, a, b); });
}

TEST(LeastCommonMultipleTest, MultipleBeyondTheRealRange) {
  ScriptedHost host;  // divisor 5e307 after five steps, multiple 3e308
  EXPECT_EQ(MultipleFailure(host, 1.5e308, 1e308), ErrorCode::kOverflow);
}

TEST(LeastCommonMultipleTest, EscGivesANegativeResult) {
  ScriptedHost host;
  host.Idle(3).Press(Key::Character(kEsc));
  TextConsole console(host);
  const MultipleResult result = LeastCommonMultiple(console, 4000, 1);
  EXPECT_TRUE(result.aborted);
  EXPECT_EQ(result.multiple, 4000 / -222.0) << "the product over the stop's stand-in";
}

// After Esc the product is still divided, by -222; a quotient beyond the Real
// range raises at the store.
TEST(LeastCommonMultipleTest, EscWithAHugeProductOverflows) {
  ScriptedHost host;
  host.Idle(3).Press(Key::Character(kEsc));
  EXPECT_EQ(MultipleFailure(host, 1e300, 1e20), ErrorCode::kOverflow);
}

}  // namespace

}  // namespace quantoramics
