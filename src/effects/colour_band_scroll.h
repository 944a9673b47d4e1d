// Menu choice H: coloured bands scrolling down the screen.
#ifndef QUANTORAMICS_EFFECTS_COLOUR_BAND_SCROLL_H_
#define QUANTORAMICS_EFFECTS_COLOUR_BAND_SCROLL_H_

#include "console/text_console.h"

// Paints bands until a key waits; the key stays in the queue.
void ColourBandScroll(TextConsole& console);

#endif  // QUANTORAMICS_EFFECTS_COLOUR_BAND_SCROLL_H_
