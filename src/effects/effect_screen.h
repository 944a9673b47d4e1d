// Menu choice H as the user meets it: the start screen, then the bands.
#ifndef QUANTORAMICS_EFFECTS_EFFECT_SCREEN_H_
#define QUANTORAMICS_EFFECTS_EFFECT_SCREEN_H_

#include "console/text_console.h"

namespace quantoramics {

// Clears the screen, shows "Any key to start, any key to end", waits for a
// key, then runs the coloured bands until a key waits; that key is left in
// the queue for the menu to take as its next choice.
void EffectScreen(TextConsole& console);

}  // namespace quantoramics

#endif  // QUANTORAMICS_EFFECTS_EFFECT_SCREEN_H_
