// One key from the keyboard queue and the text by which it is reported.
#ifndef QUANTORAMICS_CONSOLE_KEY_TEXT_H_
#define QUANTORAMICS_CONSOLE_KEY_TEXT_H_

#include <cstdint>
#include <string>
#include <string_view>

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
// without a character code (Key::Extended), each by its number. Where a run
// of keys has consecutive codes, the table names its first key.
namespace code {
constexpr std::uint8_t kCtrlB = 2;
constexpr std::uint8_t kCtrlC = 3;
constexpr std::uint8_t kCtrlE = 5;
constexpr std::uint8_t kCtrlF = 6;
constexpr std::uint8_t kBackspace = 8;
constexpr std::uint8_t kTab = 9;
constexpr std::uint8_t kCtrlJ = 10;
constexpr std::uint8_t kCtrlK = 11;
constexpr std::uint8_t kEnter = 13;
constexpr std::uint8_t kCtrlN = 14;
constexpr std::uint8_t kCtrlR = 18;
constexpr std::uint8_t kCtrlT = 20;
constexpr std::uint8_t kCtrlU = 21;
constexpr std::uint8_t kEsc = 27;
}  // namespace code

namespace scan {
constexpr std::uint8_t kCtrlSpace = 3;         // with character code 0
constexpr std::uint8_t kAltBackspace = 14;
constexpr std::uint8_t kShiftTab = 15;
constexpr std::uint8_t kAltQ = 16;             // Alt+Q to Alt+P, along the row: 16 to 25
constexpr std::uint8_t kAltLeftBracket = 26;
constexpr std::uint8_t kAltRightBracket = 27;
constexpr std::uint8_t kAltEnter = 28;
constexpr std::uint8_t kAltA = 30;             // Alt+A to Alt+L, along the row: 30 to 38
constexpr std::uint8_t kAltSemicolon = 39;
constexpr std::uint8_t kAltApostrophe = 40;
constexpr std::uint8_t kAltBackquote = 41;
constexpr std::uint8_t kAltBackslash = 43;
constexpr std::uint8_t kAltZ = 44;             // Alt+Z to Alt+M, along the row: 44 to 50
constexpr std::uint8_t kAltComma = 51;
constexpr std::uint8_t kAltPeriod = 52;
constexpr std::uint8_t kAltSlash = 53;
constexpr std::uint8_t kF1 = 59;               // F1 to F10: 59 to 68
constexpr std::uint8_t kF10 = 68;
constexpr std::uint8_t kHome = 71;
constexpr std::uint8_t kUp = 72;
constexpr std::uint8_t kPageUp = 73;
constexpr std::uint8_t kLeft = 75;
constexpr std::uint8_t kRight = 77;
constexpr std::uint8_t kEnd = 79;
constexpr std::uint8_t kDown = 80;
constexpr std::uint8_t kPageDown = 81;
constexpr std::uint8_t kInsert = 82;
constexpr std::uint8_t kDelete = 83;
constexpr std::uint8_t kShiftF1 = 84;          // Shift+F1 to Shift+F10: 84 to 93
constexpr std::uint8_t kCtrlF1 = 94;           // Ctrl+F1 to Ctrl+F10: 94 to 103
constexpr std::uint8_t kAltF1 = 104;           // Alt+F1 to Alt+F10: 104 to 113
constexpr std::uint8_t kCtrlLeft = 115;
constexpr std::uint8_t kCtrlRight = 116;
constexpr std::uint8_t kCtrlEnd = 117;
constexpr std::uint8_t kCtrlPageDown = 118;
constexpr std::uint8_t kCtrlHome = 119;
constexpr std::uint8_t kAlt1 = 120;            // Alt+1 to Alt+9: 120 to 128
constexpr std::uint8_t kAlt0 = 129;
constexpr std::uint8_t kAltMinus = 130;
constexpr std::uint8_t kAltEquals = 131;
constexpr std::uint8_t kCtrlPageUp = 132;
constexpr std::uint8_t kF11 = 133;
constexpr std::uint8_t kF12 = 134;
constexpr std::uint8_t kShiftF11 = 135;
constexpr std::uint8_t kShiftF12 = 136;
constexpr std::uint8_t kCtrlF11 = 137;
constexpr std::uint8_t kCtrlF12 = 138;
constexpr std::uint8_t kAltF11 = 139;
constexpr std::uint8_t kAltF12 = 140;
constexpr std::uint8_t kCtrlUp = 141;
constexpr std::uint8_t kCtrlDown = 145;
constexpr std::uint8_t kCtrlInsert = 146;
constexpr std::uint8_t kCtrlDelete = 147;
constexpr std::uint8_t kAltHome = 151;
constexpr std::uint8_t kAltUp = 152;
constexpr std::uint8_t kAltPageUp = 153;
constexpr std::uint8_t kAltLeft = 155;
constexpr std::uint8_t kAltRight = 157;
constexpr std::uint8_t kAltEnd = 159;
constexpr std::uint8_t kAltDown = 160;
constexpr std::uint8_t kAltPageDown = 161;
constexpr std::uint8_t kAltInsert = 162;
constexpr std::uint8_t kAltDelete = 163;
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
  bool IsLetter(char lower) const { return Is(lower) || Is(static_cast<char>(lower - ('a' - 'A'))); }
  // The report as a text of 0, 1 or 2 characters.
  std::string ToString() const {
    std::string text;
    if (size_ >= 1) text += static_cast<char>(first_);
    if (size_ == 2) text += static_cast<char>(second_);
    return text;
  }

 private:
  std::uint8_t size_ = 0;
  std::uint8_t first_ = 0;
  std::uint8_t second_ = 0;
};

}  // namespace quantoramics

#endif  // QUANTORAMICS_CONSOLE_KEY_TEXT_H_
