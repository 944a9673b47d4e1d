// The divisor loop against a plain loop that takes one step at a time
// through the console's ordinary operations: the same dots, colours, screen,
// cursor, keys and result, for hosts that ask for keys after every poll and
// for hosts that let thousands of polls go by, as a real terminal does.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>

#include "arithmetic/real.h"
#include "console/key_text.h"
#include "console/text_console.h"
#include "integers/divisor_loop.h"
#include "support/key_report.h"
#include "support/scripted_host.h"

namespace quantoramics {

namespace {

// The loop written plainly, one step at a time: warnings, then for each step
// a key poll, a dot, and a zero test, a swap or a subtraction rounded once
// from extended precision.
DivisorResult ReferenceDivisor(TextConsole& console, Real a, Real b) {
  const char* const kLines[] = {
      "This will take a LONG time. Hit <ESC> if you wanna quit.",
      "This will take a VERY LONG time. Hit <ESC> to quit.",
      "This is RIDICULOUS. Hit <ESC> when you get tired.",
  };
  const Extended kThresholds[] = {2000, 10000, 20000};
  for (int i = 0; i < 3; ++i) {
    if (static_cast<Extended>(a) / b > kThresholds[i] ||
        static_cast<Extended>(b) / a > kThresholds[i]) {
      console.PrintLine(kLines[i]);
    }
  }
  for (;;) {
    const KeyText key = console.PollKey();
    if (!key.empty() && key.first() == code::kEsc) return DivisorResult{0, true, a, b};
    console.PrintText(".");
    if (a == 0) return DivisorResult{b, false, a, b};
    if (b == 0) return DivisorResult{a, false, a, b};
    if (a < b) {
      std::swap(a, b);
    } else {
      a = static_cast<Real>(static_cast<Extended>(a) - b);
    }
  }
}

// Lines of text on every row, so that a scroll too many or too few shows.
void FillRows(TextConsole& console) {
  for (int row = 1; row <= kRows; ++row) {
    console.MoveCursor(row, 1);
    console.PrintText("row " + std::to_string(row));
  }
}

struct Case {
  const char* name;
  Real a, b;
  int row, column;     // where the cursor stands before the loop
  const char* before;  // printed there first ("x" in column 80 leaves column 81)
  // The keys, given the polls per collection (a pause of n collections is n
  // times that many polls).
  std::function<void(ScriptedHost&, long polls)> script;
  int background = 0;  // the current background colour for the dots and blanks
};

void NoKeys(ScriptedHost&, long) {}

// Esc after about `steps` steps, then a key one collection later, which
// shows whether both loops left the same count of polls to the next
// collection.
std::function<void(ScriptedHost&, long)> EscAfter(long steps) {
  return [steps](ScriptedHost& host, long polls) {
    host.Idle(steps / polls + 1).Press(Key::Character(code::kEsc)).Idle(1).Type("z");
  };
}

std::string Describe(const TextConsole& console) {
  std::string text;
  for (int row = 1; row <= kRows; ++row) text += console.screen().RowText(row) + "|\n";
  return text;
}

// Runs the case through GreatestCommonDivisor and through the reference on
// two hosts with the same script, and compares everything a reader can see.
void ExpectSameAsReference(const Case& c, long polls) {
  SCOPED_TRACE(std::string(c.name) + ", " + std::to_string(polls) + " polls per collection");
  ScriptedHost host;
  ScriptedHost reference_host;
  host.CollectEvery(static_cast<int>(polls));
  reference_host.CollectEvery(static_cast<int>(polls));
  c.script(host, polls);
  c.script(reference_host, polls);
  TextConsole console(host);
  TextConsole reference(reference_host);
  for (TextConsole* each : {&console, &reference}) {
    FillRows(*each);
    each->MoveCursor(c.row, c.column);
    each->PrintText(c.before);
    each->SetBackground(c.background);
  }

  const DivisorResult result = GreatestCommonDivisor(console, c.a, c.b);
  const DivisorResult expected = ReferenceDivisor(reference, c.a, c.b);

  EXPECT_EQ(result.divisor, expected.divisor);
  EXPECT_EQ(result.aborted, expected.aborted);
  EXPECT_EQ(result.a, expected.a);
  EXPECT_EQ(result.b, expected.b);
  EXPECT_EQ(console.cursor_row(), reference.cursor_row());
  EXPECT_EQ(console.cursor_column(), reference.cursor_column());
  bool same_cells = true;
  for (int row = 1; row <= kRows; ++row) {
    same_cells = same_cells && console.screen().Row(row) == reference.screen().Row(row);
  }
  EXPECT_TRUE(same_cells) << "loop:\n" << Describe(console) << "reference:\n"
                          << Describe(reference);
  // The keys still to come, poll by poll.
  for (long poll = 0; poll < 2 * polls + 2; ++poll) {
    ASSERT_EQ(KeyReport(console.PollKey()), KeyReport(reference.PollKey())) << "poll " << poll;
  }
  EXPECT_EQ(host.used_up(), reference_host.used_up());
}

TEST(DivisorLoopReferenceTest, SameDotsScreenKeysAndResult) {
  const Key esc = Key::Character(code::kEsc);
  const Case cases[] = {
      {"12,8 from column 1", 12, 8, 5, 1, "", NoKeys},
      {"dots that end exactly in column 80", 12, 8, 5, 76, "", NoKeys},
      {"dots from column 81", 12, 8, 5, 80, "x", NoKeys},
      {"a swap first", 8, 12, 5, 40, "", NoKeys},
      {"fractions", 2.5, 1, 5, 79, "", NoKeys},
      {"rows of dots scrolling past row 24", 1000, 1, 22, 1, "", NoKeys},
      {"dots from row 25", 300, 1, 25, 75, "", NoKeys},
      {"keys typed ahead, one taken per step", 100, 1, 10, 70, "",
       [](ScriptedHost& host, long) {
         host.Type("abc").Press(Key::Extended(scan::kF1)).Type("d");
       }},
      {"keys typed while the loop runs", 100000, 1, 10, 1, "",
       [](ScriptedHost& host, long polls) {
         host.Idle(1000 / polls + 1).Type("xy").Idle(3).Type("q");
       }},
      {"Esc at the first step", 1e9, 1, 10, 1, "",
       [esc](ScriptedHost& host, long) { host.Press(esc).Idle(1).Type("z"); }},
      {"Esc after a few thousand steps", 1e9, 1, 10, 33, "", EscAfter(5000)},
      {"Esc in a loop that cannot progress (1e17,3)", 1e17, 3, 10, 1, "", EscAfter(10000)},
      {"Esc where the difference rounds from extended precision", 9007199254740994.0,
       1 - 0x1p-20, 10, 1, "", EscAfter(3000)},
      // Runs that cross many row ends and scrolls between two collections.
      {"many rows and scrolls in colour", 100000, 1, 3, 17, "", NoKeys, 1},
      {"many scrolls from row 25", 30000, 7, 25, 1, "", NoKeys, 4},
      {"keys while many rows scroll", 1e9, 3, 20, 50, "",
       [](ScriptedHost& host, long polls) {
         host.Idle(9000 / polls + 1).Type("k").Idle(2).Press(Key::Character(code::kEsc));
       },
       2},
      // Multiples of one power of two, where the plain subtraction rounds as
      // the extended one does, and values just beyond that.
      {"fractions on one grid", 5000.25, 0.5, 12, 9, "", NoKeys},
      {"whole numbers around 2^53", 9007199254740994.0, 1, 10, 1, "", EscAfter(4000)},
      {"2^63 + 4096 and 1024.5: on a grid of halves, 2^64 of them and more",
       0x1p63 + 4096, 1024.5, 10, 1, "", EscAfter(4000)},
      {"subnormals", 3 * 0x1p-1074, 0x1p-1074, 10, 1, "", NoKeys},
      {"fractions off any grid", 1000.1, 0.3, 6, 1, "", EscAfter(6000)},
  };
  for (const Case& c : cases) {
    for (long polls : {1, 2, 7, 81, 2048, 5000}) ExpectSameAsReference(c, polls);
  }
}

}  // namespace

}  // namespace quantoramics
