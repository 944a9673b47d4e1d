#include "console/key_choice.h"

#include <cassert>

namespace quantoramics {

char WaitForLetter(TextConsole& console, std::string_view letters) {
  assert(!letters.empty());  // no key could end the wait
  for (;;) {
    const KeyText key = console.WaitForKey();
    for (const char letter : letters) {
      if (key.IsLetter(letter)) return letter;
    }
  }
}

}  // namespace quantoramics
