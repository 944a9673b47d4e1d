// The escape sequences by which terminals send the keys that have no
// character, in one table, and the PC key each of them gives.
#ifndef QUANTORAMICS_CONSOLE_ANSI_KEY_SEQUENCES_H_
#define QUANTORAMICS_CONSOLE_ANSI_KEY_SEQUENCES_H_

#include <cstdint>
#include <optional>
#include <span>

#include "console/key_text.h"
#include "console/pc_keys.h"

namespace quantoramics {

// What follows the Esc that begins a key's sequence.
enum class Introducer : std::uint8_t {
  kCsi,           // "Esc [": a control sequence, its number, modifiers and final
  kSs3,           // "Esc O": perhaps a modifier digit, and the final
  kLinuxConsole,  // "Esc [ [": the final alone
};

// The number of a row's sequence, where it is no number of its own: none,
// for a key named by its final alone (1 stands for it where a modifier
// parameter follows, as in "Esc [ 1 ; 5 C"; a larger number makes a report,
// as "Esc [ 12 ; 40 R" tells where the cursor is), or any number at all.
inline constexpr int kNoNumber = -1;
inline constexpr int kAnyNumber = -2;

// The PC key a sequence names: an editing key or a function key, which
// modifiers change, or a key of its own that they leave alone.
struct NamedKey {
  enum class Kind : std::uint8_t { kEditing, kFunction, kFixed };
  Kind kind = Kind::kFixed;
  EditingKey editing = EditingKey::kUp;  // for kEditing
  int function = 0;                      // for kFunction: F1 to F12
  Key fixed{};                           // for kFixed
};

// One row of the table: a sequence, the modifiers it carries in itself (as
// rxvt's Shift and Ctrl forms of the cursor keys do), and its key. Where a row carries none,
// the sequence's modifier parameter gives them.
struct KeySequence {
  Introducer introducer;
  int number;  // the first parameter: a number from 1, kNoNumber or kAnyNumber
  char final;
  Modifiers modifiers;
  NamedKey key;
};

// Every row of the table; no two rows match the same sequence.
std::span<const KeySequence> KeySequences();

// One of rxvt's finals that send a numbered key ("Esc [ number ~") with
// modifiers in place of its "~": "Esc [ 5 ^" is Ctrl+PageUp. The modifiers
// are the final's own; a modifier parameter beside them counts for nothing.
struct ModifierFinal {
  char final;
  Modifiers modifiers;
};

// rxvt's finals "^" (Ctrl), "$" (Shift) and "@" (Ctrl+Shift).
std::span<const ModifierFinal> RxvtModifierFinals();

// The key of `row` with `parameter_modifiers`, those of the sequence's
// modifier parameter, which count only where the row carries none.
Key KeyOf(const KeySequence& row, Modifiers parameter_modifiers);

// The key of a finished sequence, or none for a sequence that is no key.
// `number` is its first parameter, 0 when it has none.
std::optional<Key> SequenceKey(Introducer introducer, int number, unsigned char final,
                               Modifiers parameter_modifiers);

}  // namespace quantoramics

#endif  // QUANTORAMICS_CONSOLE_ANSI_KEY_SEQUENCES_H_
