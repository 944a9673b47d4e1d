// The colour-band scroll: a two-row window painted and scrolled down the screen.
#include "effects/colour_band_scroll.h"

#include <chrono>

namespace quantoramics {

namespace {

// Rows counted from 0 here: the window runs past the screen's last row.
constexpr int kLastScreenRow = kRows - 1;
// The window's bottom row wraps to 1 on reaching this, making a cycle of 31.
constexpr int kBottomRowLimit = 32;

// The backgrounds the bands step through, black to light grey and round.
constexpr int kBackgrounds = ColourNumber(PcColour::kLightGrey) + 1;

// One pass per frame keeps the bands visible: a cycle of 31 scrolls then
// takes about half a second.
constexpr auto kFrameTime = std::chrono::microseconds(1'000'000 / 30);

struct Window {
  int top = 0;
  int bottom = 1;

  void MoveDown() {
    ++top;
    ++bottom;
    if (bottom == kBottomRowLimit) {
      bottom = 1;
      top = 0;
    }
  }
};

// Scrolls the two-row window whose top row is `top` (counted from 0, so 0 is
// screen row 1; any value from 0 up) down by one row: the row below the top
// receives the top row, whose cells become blanks in `paint`. Only the rows
// that lie on the screen take part: with `top` 24 the bottom row alone is
// blanked, and a window wholly below the screen changes nothing.
void ScrollBandWindow(TextConsole& console, int top, ColourAttribute paint) {
  if (top > kLastScreenRow) return;
  // Screen rows are counted from 1 in the cell model.
  const int top_row = top + 1;
  if (top < kLastScreenRow) console.CopyRow(top_row, top_row + 1);
  console.PaintRow(top_row, paint);
}

}  // namespace

void ColourBandScroll(TextConsole& console) {
  console.DisableBlink();

  int background = 0;
  Window window;
  for (;;) {
    // Each pass paints the next background, first dark, then bright (bit 7,
    // a bright background now that blinking is off), in black.
    background = (background + 1) % kBackgrounds;
    const auto colour = PcColour(background);
    window.MoveDown();
    ScrollBandWindow(console, window.top, ColourAttribute(colour, PcColour::kBlack));
    window.MoveDown();
    ScrollBandWindow(console, window.top, ColourAttribute(colour, PcColour::kBlack, /*blink=*/true));

    // Looks at the queue without reading it, so the menu gets the key.
    if (console.KeyWaiting()) return;
    console.AwaitKeyFor(kFrameTime);
  }
}

}  // namespace quantoramics
