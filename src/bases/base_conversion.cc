#include "bases/base_conversion.h"

// Not built yet: returns at once, so the menu is drawn again.
void BaseConversionDialogue(TextConsole&) {}
