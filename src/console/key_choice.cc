#include "console/key_choice.h"

namespace quantoramics {

char WaitForLetter(TextConsole& console, std::string_view letters) {
  for (;;) {
    const KeyText key = console.WaitForKey();
    for (const char letter : letters) {
      if (key.IsLetter(letter)) return letter;
    }
  }
}

}  // namespace quantoramics
