// The PC keys that come with modifiers, and the scan code each modifier
// gives them: one table for every host's keyboard.
#ifndef QUANTORAMICS_CONSOLE_PC_KEYS_H_
#define QUANTORAMICS_CONSOLE_PC_KEYS_H_

#include <cstdint>
#include <optional>

#include "console/key_text.h"

namespace quantoramics {

// The editing and cursor keys, which have no character code.
enum class EditingKey : std::uint8_t {
  kUp, kDown, kLeft, kRight, kHome, kEnd, kPageUp, kPageDown, kInsert, kDelete,
};

// The modifier keys held down with a key.
struct Modifiers {
  bool shift = false;
  bool alt = false;
  bool ctrl = false;
  bool operator==(const Modifiers&) const = default;
};

// An editing key with its modifiers, as the PC reports it: Ctrl wins over
// Alt, and Shift leaves the key as it is.
Key EditingKeyWith(EditingKey key, Modifiers modifiers);

// F1 to F12 (`number` 1 to 12) with their modifiers: Ctrl wins over Alt,
// Alt over Shift.
Key FunctionKeyWith(int number, Modifiers modifiers);

// Alt with the typed character `c`, for the characters the PC has an Alt
// code for (letters of either case, digits, punctuation, Backspace or DEL,
// and Enter); none for the others.
std::optional<Key> AltCharacterKey(unsigned char c);

}  // namespace quantoramics

#endif  // QUANTORAMICS_CONSOLE_PC_KEYS_H_
