// The colour bands themselves: rows of changing background colour scrolling
// down the screen until a key comes.
#ifndef QUANTORAMICS_EFFECTS_COLOUR_BAND_SCROLL_H_
#define QUANTORAMICS_EFFECTS_COLOUR_BAND_SCROLL_H_

#include "console/text_console.h"

namespace quantoramics {

// Paints bands of blanks in changing background colours, dark then bright,
// from the top of the screen down and over again, about 30 passes a second,
// until a key waits; the key stays in the queue. Switches bit 7 of a colour
// to bright backgrounds for the rest of the run. Paints and copies whole
// rows: the cursor and the current colours do not change. Ctrl+C counts as a
// key.
void ColourBandScroll(TextConsole& console);

}  // namespace quantoramics

#endif  // QUANTORAMICS_EFFECTS_COLOUR_BAND_SCROLL_H_
