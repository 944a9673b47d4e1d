/*
 * Types whole lines into InputReals and InputText and checks both the values returned and the rows
 * left on the screen. The two functions print the "? " prompt themselves, and a line they can't
 * use makes them print "Redo from start" and ask again until one fits. Each rejection test
 * therefore queues a good second line behind the bad one.
 */
#include "console/line_input.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/scripted_host.h"
#include "support/screen_rows.h"

namespace quantoramics {

namespace {

// Here count is how many numbers are asked for, and an accepted line gives exactly that many
// values.
struct RealsCase {
  const char* line;
  int count;
  std::vector<Real> values;
};

// Commas alone separate items, and an empty item reads as 0, so "5," gives 5 and 0. Blanks inside
// a number are skipped: "1 2, 3" is 12 and 3.
TEST(InputRealsTest, AcceptedLines) {
  const RealsCase cases[] = {
      {"", 1, {0}},
      {",", 2, {0, 0}},
      {"5,", 2, {5, 0}},
      {"1 2, 3", 2, {12, 3}},
      {"  7  ", 1, {7}},
      {"1D3", 1, {1000}},
      {"&H1F", 1, {31}},
      {"5%", 1, {5}},
      {"-.5,+2e1", 2, {-0.5, 20}},
  };
  for (const auto& c : cases) {
    ScriptedHost host;
    host.Type(std::string(c.line) + "\r");
    TextConsole console(host);
    EXPECT_EQ(InputReals(console, c.count), c.values) << c.line;
    std::string typed = std::string("? ") + c.line;
    // RowText gives a row without its trailing blanks, so the expected text loses them too: an
    // empty line leaves just "?".
    typed.erase(typed.find_last_not_of(' ') + 1);
    EXPECT_EQ(RowText(console, 1), typed) << c.line;
    EXPECT_EQ(console.cursor_row(), 2) << c.line;
    EXPECT_EQ(console.cursor_column(), 1) << c.line;
  }
}

struct RejectedCase {
  const char* line;
  int count;
  std::vector<std::string> rows;  // from the row of the typed line
};

// A wrong number of items is refused in both directions; "3 4" is the single item 34 where two are
// wanted. A number that raises an error gets the error's own message above "Redo from start",
// which makes those cases one row longer.
TEST(InputRealsTest, RejectedLinesAreAskedAgain) {
  const RejectedCase cases[] = {
      {"", 2, {"?", "", "Redo from start", "? 7,8"}},
      {"3 4", 2, {"? 3 4", "", "Redo from start", "? 7,8"}},
      {"1,2", 1, {"? 1,2", "", "Redo from start", "? 7"}},
      {"12abc", 1, {"? 12abc", "", "Redo from start", "? 7"}},
      {"abc", 1, {"? abc", "", "Redo from start", "? 7"}},
      {"1,2,", 2, {"? 1,2,", "", "Redo from start", "? 7,8"}},
      {"1e400", 1, {"? 1e400", "", "Overflow", "Redo from start", "? 7"}},
      {"5.5%", 1, {"? 5.5%", "", "Type mismatch", "Redo from start", "? 7"}},
  };
  for (const auto& c : cases) {
    ScriptedHost host;
    // The second line must match the count, or it would be rejected as well and the script would
    // run out.
    host.Type(std::string(c.line) + "\r" + (c.count == 1 ? "7\r" : "7,8\r"));
    TextConsole console(host);
    const std::vector<Real> values = InputReals(console, c.count);
    const std::vector<Real> expected =
        c.count == 1 ? std::vector<Real>{7} : std::vector<Real>{7, 8};
    EXPECT_EQ(values, expected) << c.line;
    EXPECT_EQ(RowTexts(console, 1, static_cast<int>(c.rows.size())), c.rows) << c.line;
  }
}

// Blanks around an item are dropped, but those inside quotes stay. A quote left open runs to the
// end of the line.
TEST(InputTextTest, ItemsAreTrimmedOrQuoted) {
  const struct {
    const char* line;
    const char* text;
  } cases[] = {
      {"  hello  ", "hello"},
      {"\"a, b\"", "a, b"},
      {"\"open", "open"},
      {"", ""},
      {"  \" x \"  ", " x "},
  };
  for (const auto& c : cases) {
    ScriptedHost host;
    host.Type(std::string(c.line) + "\r");
    TextConsole console(host);
    EXPECT_EQ(InputText(console), c.text) << c.line;
  }
}

TEST(InputTextTest, UnquotedCommaOrTextAfterTheQuoteIsRejected) {
  for (const char* line : {"a, b", "\"ab\"cd"}) {
    ScriptedHost host;
    host.Type(std::string(line) + "\rok\r");
    TextConsole console(host);
    EXPECT_EQ(InputText(console), "ok") << line;
    // The typed line is in row 1 and row 2 stays blank, so the message stands in row 3.
    EXPECT_EQ(RowText(console, 3), "Redo from start") << line;
  }
}

TEST(InputRealsTest, RowsScrollWhenThePromptIsOnTheLastRow) {
  ScriptedHost host;
  host.Type("x\r3\r");
  TextConsole console(host);
  // From the last row, four line ends scroll the screen: after "x", after the blank row, after the
  // message and after "3". "? x" thus moves from row 24 to row 20.
  console.MoveCursor(24, 1);
  EXPECT_EQ(InputReals(console, 1), std::vector<Real>{3});
  EXPECT_EQ(RowTexts(console, 20, 24),
            (std::vector<std::string>{"? x", "", "Redo from start", "? 3", ""}));
}

}  // namespace

}  // namespace quantoramics
