// Tests of the colour-band scroll: the bands' colours, rows and cycle.
#include "effects/colour_band_scroll.h"

#include <gtest/gtest.h>

#include <string>

#include "effects/effect_screen.h"
#include "shell/menu_choices.h"
#include "support/program_run.h"
#include "support/screen_rows.h"

namespace quantoramics {

namespace {

constexpr const char* kStartText = "Any key to start, any key to end";

// The paint colours: a background with foreground black, and the same with
// bit 7, which shows as its bright form once blinking is off.
constexpr ColourAttribute DarkBand(PcColour background) {
  return ColourAttribute(background, PcColour::kBlack);
}
constexpr ColourAttribute BrightBand(PcColour background) {
  return ColourAttribute(background, PcColour::kBlack, true);
}

// True when every cell of `row` (counted from 1) is a blank in `attribute`.
bool IsBandOf(const TextConsole& console, int row, ColourAttribute attribute) {
  for (const Cell& cell : console.screen().Row(row)) {
    if (cell != Cell{' ', attribute}) return false;
  }
  return true;
}

// Runs choice H's screen and effect with a key arriving so that exactly
// `passes` passes are painted: each empty look at the queue is one pass.
class ColourBandScrollTest : public ::testing::Test {
 protected:
  void RunPasses(int passes) {
    host_.Type(" ").Idle(passes - 1).Type("x");
    RunUntilScriptEnds(console_, EffectScreen);
  }

  ScriptedHost host_;
  TextConsole console_{host_};
};

TEST_F(ColourBandScrollTest, KeyWaitingAtStartGivesOnePassAndStaysQueued) {
  RunPasses(1);
  // Rows 1 and 2 counted from 0: colour 1 dark, then bright.
  EXPECT_TRUE(IsBandOf(console_, 2, DarkBand(PcColour::kBlue))) << ScreenDump(console_);
  EXPECT_TRUE(IsBandOf(console_, 3, BrightBand(PcColour::kBlue))) << ScreenDump(console_);
  EXPECT_EQ(RowText(console_, 1), kStartText);
  EXPECT_EQ(console_.screen().At(1, 1).attribute, kLightGreyOnBlack);
  for (int row = 4; row <= kRows; ++row) {
    EXPECT_TRUE(IsBandOf(console_, row, kLightGreyOnBlack)) << row;
  }

  EXPECT_FALSE(console_.screen().blink_enabled);
  EXPECT_EQ(console_.cursor_row(), 2);
  EXPECT_EQ(console_.cursor_column(), 1);
  EXPECT_EQ(console_.attribute(), kLightGreyOnBlack);
  EXPECT_TRUE(console_.PollKey().Is('x'));
}

// After 15 passes every screen row below the first holds its band: row r
// (from 0) was painted by scroll r, in pass (r + 1) / 2, colour that pass
// modulo 8, bright on the even scrolls. Passes 13 to 15 scroll windows that
// lie wholly below the screen and change nothing.
TEST_F(ColourBandScrollTest, FirstCyclePaintsEveryRowOnceInTheColourSequence) {
  RunPasses(15);
  EXPECT_EQ(RowText(console_, 1), kStartText);
  for (int r = 1; r <= 24; ++r) {
    const auto colour = PcColour(((r + 1) / 2) % 8);
    EXPECT_TRUE(IsBandOf(console_, r + 1, r % 2 == 0 ? BrightBand(colour) : DarkBand(colour)))
        << "row " << r << "\n" << ScreenDump(console_);
  }
}

TEST_F(ColourBandScrollTest, WindowsBelowTheScreenChangeNothing) {
  ScriptedHost host;
  TextConsole after_twelve(host);
  host.Type(" ").Idle(11).Type("x");
  RunUntilScriptEnds(after_twelve, EffectScreen);

  RunPasses(15);
  for (int row = 1; row <= kRows; ++row) {
    EXPECT_EQ(console_.screen().Row(row), after_twelve.screen().Row(row)) << row;
  }
}

// Scroll 31 uses the window of rows 0 and 1, and scroll 32 (the second of
// pass 16, colour 0 bright) paints row 1 again, carrying the start text on;
// in pass 17 dark and bright have changed places against pass 1.
TEST_F(ColourBandScrollTest, SecondCycleStartsAtTheTopWithTheNextColour) {
  RunPasses(16);
  EXPECT_TRUE(IsBandOf(console_, 1, DarkBand(PcColour::kBlack))) << ScreenDump(console_);
  EXPECT_TRUE(IsBandOf(console_, 2, BrightBand(PcColour::kBlack))) << ScreenDump(console_);
  EXPECT_EQ(RowText(console_, 3), kStartText);
  EXPECT_TRUE(IsBandOf(console_, 4, DarkBand(PcColour::kGreen)));
}

TEST_F(ColourBandScrollTest, PassSeventeenPaintsBrightAboveDark) {
  RunPasses(17);
  EXPECT_TRUE(IsBandOf(console_, 3, DarkBand(PcColour::kBlue))) << ScreenDump(console_);
  EXPECT_TRUE(IsBandOf(console_, 4, BrightBand(PcColour::kBlue))) << ScreenDump(console_);
  EXPECT_EQ(RowText(console_, 5), kStartText);
}

// Each row holds its own letter, so any moved row shows.
void LetterRows(TextConsole& console) {
  for (int row = 1; row <= kRows; ++row) {
    console.MoveCursor(row, 1);
    console.PrintText(std::string(kColumns, static_cast<char>('A' + row - 1)));
  }
}

// What row `row` (counted from 1) holds: its letter when it is a row of one
// letter in light grey, '*' when it is a band (blanks of one colour), '?'
// for anything else.
char RowContent(const TextConsole& console, int row) {
  const Cell first = console.screen().At(row, 1);
  for (const Cell& cell : console.screen().Row(row)) {
    if (cell != first) return '?';
  }
  if (first.character == ' ') return '*';
  return first.attribute == kLightGreyOnBlack ? static_cast<char>(first.character) : '?';
}

// Each scroll moves the row below its band down with it and changes nothing
// else; a screen of lettered rows shows which rows moved. Pass 1 carries row
// 2 down to row 4, and pass 11 has carried it to row 24. Pass 12 carries it
// to the bottom row, which the last window, whose lower row is off the
// screen, then blanks alone; the windows of passes 13 to 15 lie wholly below
// the screen. Pass 16 starts again at the top and carries row 1 down.
TEST(ColourBandScrollRowsTest, EachScrollCarriesOneRowDownAndLeavesTheRestAlone) {
  const struct {
    int passes;
    const char* rows;  // RowContent of rows 1 to 25
  } cases[] = {
      {1, "A**BEFGHIJKLMNOPQRSTUVWXY"},
      {11, "A**********************BY"},
      {12, "A************************"},
      {15, "A************************"},
      {16, "**A**********************"},
  };
  for (const auto& c : cases) {
    ScriptedHost host;
    TextConsole console(host);
    LetterRows(console);
    const Screen before = console.screen();
    host.Idle(c.passes - 1).Type("x");
    ColourBandScroll(console);
    std::string rows;
    for (int row = 1; row <= kRows; ++row) rows += RowContent(console, row);
    EXPECT_EQ(rows, c.rows) << c.passes << " passes";
    EXPECT_EQ(console.cursor_row(), before.cursor_row);
    EXPECT_EQ(console.cursor_column(), before.cursor_column);
  }
}

// The key that ends the effect is the menu's next choice; Ctrl+C ends the
// effect too and is then dropped by the menu like any other non-choice.
TEST(ColourBandScrollMenuTest, MenuTakesTheKeyThatEndsTheEffect) {
  struct Case {
    const char* keys_after_start;
    const char* first_row;
  };
  const Case cases[] = {
      {"g", "Thanks for using Quantoramics v 1.0"},
      {"h", kStartText},
      {"c", "Combinations is the number of ways a set of r things can be selected from"},
      {" ", "                         \xC9\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xBB"},
      {"\x03g", "Thanks for using Quantoramics v 1.0"},
  };
  for (const Case& c : cases) {
    ScriptedHost host;
    host.Type("h ").Idle(5).Type(c.keys_after_start);
    TextConsole console(host);
    RunWholeProgram(console);
    EXPECT_EQ(RowText(console, 1), c.first_row) << ScreenDump(console);
    EXPECT_TRUE(host.used_up());
  }
}

}  // namespace

}  // namespace quantoramics
