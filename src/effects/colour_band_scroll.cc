#include "effects/colour_band_scroll.h"

// Not built yet: returns at once, so the menu is drawn again.
void ColourBandScroll(TextConsole&) {}
