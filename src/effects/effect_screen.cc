/*
 * Chains the start prompt and the band animation on one console.
 */
#include "effects/effect_screen.h"

#include "effects/colour_band_scroll.h"

namespace quantoramics {

void EffectScreen(TextConsole& console) {
  console.ClearScreen();
  console.PrintLine("Any key to start, any key to end");
  // The starting key must be taken here: the bands end after one pass if a key is waiting.
  console.WaitForKey();
  ColourBandScroll(console);
}

}  // namespace quantoramics
