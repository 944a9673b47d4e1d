// One key from the keyboard queue and the text by which it is reported.
#ifndef QUANTORAMICS_CONSOLE_KEY_TEXT_H_
#define QUANTORAMICS_CONSOLE_KEY_TEXT_H_

#include <cstdint>

namespace quantoramics {

// A key as the keyboard queue holds it: a character code (0 for a key that
// has none) and a PC keyboard scan code.
struct Key {
  std::uint8_t character = 0;
  std::uint8_t scan = 0;

  // A key with a character code (code::kEnter, a letter).
  static constexpr Key Character(std::uint8_t code) { return Key{code, 0}; }
  // A key without a character code, named by its scan code (scan::kF1).
  static constexpr Key Extended(std::uint8_t scan_code) { return Key{0, scan_code}; }
  bool operator==(const Key&) const = default;
};

// The keys that the program names, in one flat table: the character codes
// of the control keys (Key::Character), then the PC scan codes of the keys
// without a character code (Key::Extended), a key and its modifiers a row.
namespace code {
constexpr std::uint8_t kCtrlB = 2, kCtrlC = 3, kCtrlE = 5, kCtrlF = 6, kBackspace = 8, kTab = 9;
constexpr std::uint8_t kCtrlJ = 10, kCtrlK = 11, kEnter = 13, kCtrlN = 14, kCtrlR = 18;
constexpr std::uint8_t kCtrlT = 20, kCtrlU = 21, kEsc = 27;
}  // namespace code

namespace scan {
// The editing keys alone, with Ctrl and with Alt; Shift leaves them as they are.
constexpr std::uint8_t kUp = 72, kCtrlUp = 141, kAltUp = 152;
constexpr std::uint8_t kDown = 80, kCtrlDown = 145, kAltDown = 160;
constexpr std::uint8_t kLeft = 75, kCtrlLeft = 115, kAltLeft = 155;
constexpr std::uint8_t kRight = 77, kCtrlRight = 116, kAltRight = 157;
constexpr std::uint8_t kHome = 71, kCtrlHome = 119, kAltHome = 151;
constexpr std::uint8_t kEnd = 79, kCtrlEnd = 117, kAltEnd = 159;
constexpr std::uint8_t kPageUp = 73, kCtrlPageUp = 132, kAltPageUp = 153;
constexpr std::uint8_t kPageDown = 81, kCtrlPageDown = 118, kAltPageDown = 161;
constexpr std::uint8_t kInsert = 82, kCtrlInsert = 146, kAltInsert = 162;
constexpr std::uint8_t kDelete = 83, kCtrlDelete = 147, kAltDelete = 163;
// The function keys alone, with Shift, Ctrl and Alt. F1 to F10 run in order
// from the first of each column (F10 is 68, Alt+F10 113).
constexpr std::uint8_t kF1 = 59, kShiftF1 = 84, kCtrlF1 = 94, kAltF1 = 104, kF10 = 68;
constexpr std::uint8_t kF11 = 133, kShiftF11 = 135, kCtrlF11 = 137, kAltF11 = 139;
constexpr std::uint8_t kF12 = 134, kShiftF12 = 136, kCtrlF12 = 138, kAltF12 = 140;
// Alt with a character key. The letters run along the keyboard's rows (Q to
// P from 16, A to L from 30, Z to M from 44), the digits 1 to 9 from 120.
constexpr std::uint8_t kAltQ = 16, kAltA = 30, kAltZ = 44, kAlt1 = 120, kAlt0 = 129;
constexpr std::uint8_t kAltMinus = 130, kAltEquals = 131, kAltBackspace = 14, kAltEnter = 28;
constexpr std::uint8_t kAltLeftBracket = 26, kAltRightBracket = 27, kAltSemicolon = 39;
constexpr std::uint8_t kAltApostrophe = 40, kAltBackquote = 41, kAltBackslash = 43;
constexpr std::uint8_t kAltComma = 51, kAltPeriod = 52, kAltSlash = 53;
// Shift+Tab, and Ctrl+Space (which comes with character code 0).
constexpr std::uint8_t kShiftTab = 15, kCtrlSpace = 3;
}  // namespace scan

static_assert(scan::kF10 - scan::kF1 == 9, "F1 to F10 have consecutive scan codes");

// The report of one key: empty (no key was waiting), one character, or two
// characters (code 0, then the scan code) for a key without a character code.
class KeyText {
 public:
  KeyText() = default;
  explicit KeyText(Key key)
      : size_(key.character != 0 ? 1 : 2),
        first_(key.character),
        second_(key.scan) {}

  bool empty() const { return size_ == 0; }
  int size() const { return size_; }
  // The code of the first character; only for a non-empty text.
  std::uint8_t first() const { return first_; }
  // The scan code of a two-character text.
  std::uint8_t second() const { return second_; }
  // True for the one-character text `c`.
  bool Is(char c) const { return size_ == 1 && first_ == static_cast<std::uint8_t>(c); }
  // True for either case of the letter `lower`.
  bool IsLetter(char lower) const {
    return Is(lower) || Is(static_cast<char>(lower - ('a' - 'A')));
  }

 private:
  std::uint8_t size_ = 0;
  std::uint8_t first_ = 0;
  std::uint8_t second_ = 0;
};

}  // namespace quantoramics

#endif  // QUANTORAMICS_CONSOLE_KEY_TEXT_H_
