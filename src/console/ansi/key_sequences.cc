#include "console/ansi/key_sequences.h"

#include <cstddef>
#include <iterator>

namespace quantoramics {

namespace {

constexpr Introducer kCsi = Introducer::kCsi;
constexpr Introducer kSs3 = Introducer::kSs3;
constexpr Introducer kLinuxConsole = Introducer::kLinuxConsole;

// The modifiers a sequence carries in itself.
constexpr Modifiers kNone{};
constexpr Modifiers kShift{.shift = true};
constexpr Modifiers kCtrl{.ctrl = true};
constexpr Modifiers kCtrlShift{.shift = true, .ctrl = true};

constexpr NamedKey Editing(EditingKey key) {
  return {.kind = NamedKey::Kind::kEditing, .editing = key};
}
constexpr NamedKey F(int number) { return {.kind = NamedKey::Kind::kFunction, .function = number}; }
constexpr NamedKey Fixed(Key key) { return {.kind = NamedKey::Kind::kFixed, .fixed = key}; }
constexpr NamedKey Typed(char c) { return Fixed(Key::Character(static_cast<std::uint8_t>(c))); }

constexpr NamedKey kUp = Editing(EditingKey::kUp);
constexpr NamedKey kDown = Editing(EditingKey::kDown);
constexpr NamedKey kLeft = Editing(EditingKey::kLeft);
constexpr NamedKey kRight = Editing(EditingKey::kRight);
constexpr NamedKey kHome = Editing(EditingKey::kHome);
constexpr NamedKey kEnd = Editing(EditingKey::kEnd);
constexpr NamedKey kPageUp = Editing(EditingKey::kPageUp);
constexpr NamedKey kPageDown = Editing(EditingKey::kPageDown);
constexpr NamedKey kInsert = Editing(EditingKey::kInsert);
constexpr NamedKey kDelete = Editing(EditingKey::kDelete);
constexpr NamedKey kShiftTab = Fixed(Key::Extended(scan::kShiftTab));
constexpr NamedKey kKeypadEnter = Fixed(Key::Character(code::kEnter));

// Every key's sequence, the modifiers it carries and its key, with the
// terminals that send it. A modifier parameter ("Esc [ 1 ; 5 C", "Esc [ 5 ;
// 5 ~", an older xterm's "Esc O 5 P") gives the modifiers of a row that
// carries none; a row that carries some keeps its own.
constexpr KeySequence kKeySequences[] = {
    // The cursor keys, in normal and in application cursor mode, and rxvt's
    // Shift and Ctrl forms of them.
    {kCsi, kNoNumber, 'A', kNone, kUp},             // xterm, VT100, rxvt, Linux console, screen
    {kCsi, kNoNumber, 'B', kNone, kDown},           // xterm, VT100, rxvt, Linux console, screen
    {kCsi, kNoNumber, 'C', kNone, kRight},          // xterm, VT100, rxvt, Linux console, screen
    {kCsi, kNoNumber, 'D', kNone, kLeft},           // xterm, VT100, rxvt, Linux console, screen
    {kSs3, kNoNumber, 'A', kNone, kUp},             // the same in application cursor mode
    {kSs3, kNoNumber, 'B', kNone, kDown},           // the same in application cursor mode
    {kSs3, kNoNumber, 'C', kNone, kRight},          // the same in application cursor mode
    {kSs3, kNoNumber, 'D', kNone, kLeft},           // the same in application cursor mode
    {kCsi, kNoNumber, 'a', kShift, kUp},            // rxvt
    {kCsi, kNoNumber, 'b', kShift, kDown},          // rxvt
    {kCsi, kNoNumber, 'c', kShift, kRight},         // rxvt
    {kCsi, kNoNumber, 'd', kShift, kLeft},          // rxvt
    {kSs3, kNoNumber, 'a', kCtrl, kUp},             // rxvt
    {kSs3, kNoNumber, 'b', kCtrl, kDown},           // rxvt
    {kSs3, kNoNumber, 'c', kCtrl, kRight},          // rxvt
    {kSs3, kNoNumber, 'd', kCtrl, kLeft},           // rxvt

    // Home and End named by a letter.
    {kCsi, kNoNumber, 'H', kNone, kHome},           // xterm
    {kCsi, kNoNumber, 'F', kNone, kEnd},            // xterm
    {kSs3, kNoNumber, 'H', kNone, kHome},           // xterm in application cursor mode
    {kSs3, kNoNumber, 'F', kNone, kEnd},            // xterm in application cursor mode

    // F1 to F4 named by a letter: the VT100's PF1 to PF4, with modifiers as
    // "Esc [ 1 ; 2 P" or, from older xterms, "Esc O 2 P".
    {kSs3, kNoNumber, 'P', kNone, F(1)},            // xterm, VT100, screen
    {kSs3, kNoNumber, 'Q', kNone, F(2)},            // xterm, VT100, screen
    {kSs3, kNoNumber, 'R', kNone, F(3)},            // xterm, VT100, screen
    {kSs3, kNoNumber, 'S', kNone, F(4)},            // xterm, VT100, screen
    {kCsi, kNoNumber, 'P', kNone, F(1)},            // xterm, with a modifier parameter
    {kCsi, kNoNumber, 'Q', kNone, F(2)},            // xterm, with a modifier parameter
    {kCsi, kNoNumber, 'R', kNone, F(3)},            // xterm, with a modifier parameter
    {kCsi, kNoNumber, 'S', kNone, F(4)},            // xterm, with a modifier parameter

    // The keys numbered by the VT220; rxvt sends each with Ctrl, Shift and
    // Ctrl+Shift by another final (kRxvtModifierFinals).
    {kCsi, 1, '~', kNone, kHome},                   // VT220 Find; Linux console, screen
    {kCsi, 2, '~', kNone, kInsert},                 // xterm, VT220, rxvt, Linux console, screen
    {kCsi, 3, '~', kNone, kDelete},                 // xterm, VT220, rxvt, Linux console, screen
    {kCsi, 4, '~', kNone, kEnd},                    // VT220 Select; Linux console, screen
    {kCsi, 5, '~', kNone, kPageUp},                 // xterm, VT220, rxvt, Linux console, screen
    {kCsi, 6, '~', kNone, kPageDown},               // xterm, VT220, rxvt, Linux console, screen
    {kCsi, 7, '~', kNone, kHome},                   // rxvt
    {kCsi, 8, '~', kNone, kEnd},                    // rxvt
    {kCsi, 11, '~', kNone, F(1)},                   // rxvt, xterm with VT220 keys
    {kCsi, 12, '~', kNone, F(2)},                   // rxvt, xterm with VT220 keys
    {kCsi, 13, '~', kNone, F(3)},                   // rxvt, xterm with VT220 keys
    {kCsi, 14, '~', kNone, F(4)},                   // rxvt, xterm with VT220 keys
    {kCsi, 15, '~', kNone, F(5)},                   // xterm, rxvt, screen
    {kCsi, 17, '~', kNone, F(6)},                   // xterm, VT220, rxvt, Linux console, screen
    {kCsi, 18, '~', kNone, F(7)},                   // xterm, VT220, rxvt, Linux console, screen
    {kCsi, 19, '~', kNone, F(8)},                   // xterm, VT220, rxvt, Linux console, screen
    {kCsi, 20, '~', kNone, F(9)},                   // xterm, VT220, rxvt, Linux console, screen
    {kCsi, 21, '~', kNone, F(10)},                  // xterm, VT220, rxvt, Linux console, screen
    {kCsi, 23, '~', kNone, F(11)},                  // xterm, VT220, rxvt, Linux console, screen
    {kCsi, 24, '~', kNone, F(12)},                  // xterm, VT220, rxvt, Linux console, screen

    // F1 to F5 of the Linux console.
    {kLinuxConsole, kNoNumber, 'A', kNone, F(1)},   // Linux console
    {kLinuxConsole, kNoNumber, 'B', kNone, F(2)},   // Linux console
    {kLinuxConsole, kNoNumber, 'C', kNone, F(3)},   // Linux console
    {kLinuxConsole, kNoNumber, 'D', kNone, F(4)},   // Linux console
    {kLinuxConsole, kNoNumber, 'E', kNone, F(5)},   // Linux console

    // Shift+Tab, whatever number comes with it.
    {kCsi, kAnyNumber, 'Z', kNone, kShiftTab},      // xterm, rxvt, Linux console, screen

    // The keypad in application mode: Enter, the operators and the digits.
    {kSs3, kNoNumber, 'M', kNone, kKeypadEnter},    // VT100, xterm, rxvt, screen
    {kSs3, kNoNumber, 'j', kNone, Typed('*')},      // VT100, xterm, rxvt, screen
    {kSs3, kNoNumber, 'k', kNone, Typed('+')},      // VT100, xterm, rxvt, screen
    {kSs3, kNoNumber, 'l', kNone, Typed(',')},      // VT100, xterm, rxvt, screen
    {kSs3, kNoNumber, 'm', kNone, Typed('-')},      // VT100, xterm, rxvt, screen
    {kSs3, kNoNumber, 'n', kNone, Typed('.')},      // VT100, xterm, rxvt, screen
    {kSs3, kNoNumber, 'o', kNone, Typed('/')},      // VT100, xterm, rxvt, screen
    {kSs3, kNoNumber, 'p', kNone, Typed('0')},      // VT100, xterm, rxvt, screen
    {kSs3, kNoNumber, 'q', kNone, Typed('1')},      // VT100, xterm, rxvt, screen
    {kSs3, kNoNumber, 'r', kNone, Typed('2')},      // VT100, xterm, rxvt, screen
    {kSs3, kNoNumber, 's', kNone, Typed('3')},      // VT100, xterm, rxvt, screen
    {kSs3, kNoNumber, 't', kNone, Typed('4')},      // VT100, xterm, rxvt, screen
    {kSs3, kNoNumber, 'u', kNone, Typed('5')},      // VT100, xterm, rxvt, screen
    {kSs3, kNoNumber, 'v', kNone, Typed('6')},      // VT100, xterm, rxvt, screen
    {kSs3, kNoNumber, 'w', kNone, Typed('7')},      // VT100, xterm, rxvt, screen
    {kSs3, kNoNumber, 'x', kNone, Typed('8')},      // VT100, xterm, rxvt, screen
    {kSs3, kNoNumber, 'y', kNone, Typed('9')},      // VT100, xterm, rxvt, screen
    {kSs3, kNoNumber, 'X', kNone, Typed('=')},      // VT220, xterm
};

// rxvt's finals, each with the modifiers it stands for.
constexpr ModifierFinal kRxvtModifierFinals[] = {
    {'^', kCtrl},       // rxvt
    {'$', kShift},      // rxvt
    {'@', kCtrlShift},  // rxvt
};

// Whether `number` is what a row's number stands for.
constexpr bool NumberMatches(int row_number, int number) {
  if (row_number == kAnyNumber) return true;
  if (row_number == kNoNumber) return number <= 1;
  return number == row_number;
}

constexpr bool Matches(const KeySequence& row, Introducer introducer, int number,
                       unsigned char final) {
  return row.introducer == introducer && static_cast<unsigned char>(row.final) == final &&
         NumberMatches(row.number, number);
}

// Whether two rows match a sequence in common, so that the later would
// never be reached.
constexpr bool Overlap(const KeySequence& a, const KeySequence& b) {
  if (a.introducer != b.introducer || a.final != b.final) return false;
  if (a.number == kAnyNumber || b.number == kAnyNumber) return true;
  const int a_number = a.number == kNoNumber ? 1 : a.number;
  const int b_number = b.number == kNoNumber ? 1 : b.number;
  return a_number == b_number;
}

constexpr bool EachSequenceOnce() {
  constexpr std::size_t kRows = std::size(kKeySequences);
  for (std::size_t i = 0; i < kRows; ++i) {
    for (std::size_t j = i + 1; j < kRows; ++j) {
      if (Overlap(kKeySequences[i], kKeySequences[j])) return false;
    }
  }
  return true;
}
static_assert(EachSequenceOnce(), "two rows of the key table match the same sequence");

}  // namespace

std::span<const KeySequence> KeySequences() { return kKeySequences; }

Key KeyOf(const KeySequence& row, Modifiers parameter_modifiers) {
  const Modifiers modifiers = row.modifiers == kNone ? parameter_modifiers : row.modifiers;
  switch (row.key.kind) {
    case NamedKey::Kind::kEditing: return EditingKeyWith(row.key.editing, modifiers);
    case NamedKey::Kind::kFunction: return FunctionKeyWith(row.key.function, modifiers);
    case NamedKey::Kind::kFixed: break;
  }
  return row.key.fixed;
}

std::span<const ModifierFinal> RxvtModifierFinals() { return kRxvtModifierFinals; }

std::optional<Key> SequenceKey(Introducer introducer, int number, unsigned char final,
                               Modifiers parameter_modifiers) {
  if (introducer == Introducer::kCsi) {
    for (const ModifierFinal& modifier_final : kRxvtModifierFinals) {
      if (static_cast<unsigned char>(modifier_final.final) != final) continue;
      final = '~';
      parameter_modifiers = modifier_final.modifiers;
    }
  }
  for (const KeySequence& row : kKeySequences) {
    if (Matches(row, introducer, number, final)) return KeyOf(row, parameter_modifiers);
  }
  return std::nullopt;
}

}  // namespace quantoramics
